#include "platform/ui/ScreenReaderView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/input/FocusRing.h"
#include "platform/ui/AccessibilityLabel.h"
#include "platform/ui/Button.h"

namespace platform {

namespace {
constexpr float kRowTolerance = 40;  // children this close in height read as one row

bool Shown(const Element& e) { return e.activeSelf() && !e.accessibilityLabel.empty(); }

// A labelled child that is read as part of its group (buttons speak for themselves when focused).
bool Member(const Element& e) { return Shown(e) && !e.GetComponent<Button>(); }

std::vector<std::vector<std::string>> Rows(const Element& group) {
    std::vector<std::pair<Vector2, const Element*>> found;
    for (const auto& child : group.children()) {
        if (!Member(*child)) continue;
        const auto c = child->GetWorldCorners();
        found.emplace_back(Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}, child.get());
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (std::fabs(a.first.y - b.first.y) > kRowTolerance) return a.first.y > b.first.y;  // y up: top first
        return a.first.x < b.first.x;
    });
    std::vector<std::vector<std::string>> rows;
    float rowY = 0;
    for (const auto& [at, e] : found) {
        if (rows.empty() || std::fabs(at.y - rowY) > kRowTolerance) {
            rows.emplace_back();
            rowY = at.y;
        }
        rows.back().push_back(e->accessibilityLabel);
    }
    return rows;
}

void FindGroups(const Element& e, std::vector<ScreenReaderView::Group>& out) {
    if (!e.activeSelf()) return;
    if (Member(e) && std::any_of(e.children().begin(), e.children().end(), [](const auto& c) { return Member(*c); })) {
        out.push_back({e.accessibilityLabel, Rows(e)});
        return;
    }
    for (const auto& child : e.children()) FindGroups(*child, out);
}
}  // namespace

ScreenReaderView ScreenReaderView::Of(Scene& scene) {
    ScreenReaderView view;
    for (const auto& child : scene.root().children()) {
        if (!Shown(*child)) continue;
        view.application = child->accessibilityLabel;
        break;
    }
    if (auto* ring = scene.FindFirst<FocusRing>(); ring && ring->element().activeInHierarchy()) {
        if (const Element* target = ring->Target(); target && target->activeInHierarchy()) {
            view.focusId = target->id();
            view.focus = AccessibilityLabel::Of(*target);
        }
    }
    for (const auto& child : scene.root().children()) FindGroups(*child, view.groups);
    return view;
}

}  // namespace platform

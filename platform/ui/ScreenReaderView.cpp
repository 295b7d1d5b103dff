#include "platform/ui/ScreenReaderView.h"

#include <algorithm>
#include <utility>

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/input/FocusRing.h"
#include "platform/ui/AccessibilityLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ReadingOrder.h"

namespace platform {

namespace {
bool Shown(const Element& e) { return e.activeSelf() && !e.accessibilityLabel.empty(); }

// A labelled child that is read as part of its group (buttons speak for themselves when focused).
bool Member(const Element& e) { return Shown(e) && !e.GetComponent<Button>(); }

std::vector<std::vector<std::string>> Rows(const Element& group) {
    std::vector<std::pair<Vector2, const Element*>> found;
    for (const auto& child : group.children()) {
        if (!Member(*child)) continue;
        found.emplace_back(ReadingOrder::Centre(*child), child.get());
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return ReadingOrder::Before(a.first, b.first); });
    std::vector<std::vector<std::string>> rows;
    Vector2 rowStart;
    for (const auto& [at, e] : found) {
        if (rows.empty() || !ReadingOrder::SameRow(at, rowStart)) {
            rows.emplace_back();
            rowStart = at;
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
    const Element* surface = nullptr;
    for (const auto& child : scene.root().children()) {
        if (!Shown(*child)) continue;
        surface = child.get();
        view.application = child->accessibilityLabel;
        break;
    }
    if (auto* ring = scene.FindFirst<FocusRing>(); ring && ring->element().activeInHierarchy()) {
        if (const Element* target = ring->Target(); target && target->activeInHierarchy()) {
            view.focusId = target->id();
            view.focus = AccessibilityLabel::Of(*target);
        }
    }
    // The surface names the whole game; the groups lie within it (or beside it).
    for (const auto& child : scene.root().children()) {
        if (child.get() != surface) FindGroups(*child, view.groups);
        else
            for (const auto& inner : child->children()) FindGroups(*inner, view.groups);
    }
    return view;
}

}  // namespace platform

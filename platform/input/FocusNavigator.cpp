#include "platform/input/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/input/FocusRing.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {
constexpr float kRowTolerance = 40;  // buttons this close in height read as one row

Vector2 Centre(const Element& e) {
    const auto corners = e.GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}
}  // namespace

FocusNavigator::FocusNavigator(Scene& scene, InputSystem& input, Element& overlay) : scene_(scene), input_(input) {
    ring_ = &overlay.AddChild("FocusRing");
    auto& image = ring_->AddComponent<Image>(Color::FromHex("#3E7BFA"), Sprite::Outline("focus_ring", 28, 6));
    image.raycastTarget = false;
    ring_->AddComponent<FocusRing>();
    ring_->SetActive(false);
}

std::vector<Button*> FocusNavigator::Reachable() const {
    std::vector<std::pair<Vector2, Button*>> found;
    for (auto* button : scene_.FindAll<Button>()) {
        const auto& e = button->element();
        if (!e.activeInHierarchy() || !button->interactable) continue;
        const Vector2 at = Centre(e);
        if (input_.ButtonAt(at) == button) found.emplace_back(at, button);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (std::fabs(a.first.y - b.first.y) > kRowTolerance) return a.first.y > b.first.y;  // y up: top first
        return a.first.x < b.first.x;
    });
    std::vector<Button*> out;
    for (auto& [at, button] : found) out.push_back(button);
    return out;
}

Button* FocusNavigator::focused() const {
    if (!focused_) return nullptr;
    for (auto* button : Reachable())
        if (button->id() == focused_) return button;
    return nullptr;
}

void FocusNavigator::Next(bool backwards) {
    const auto buttons = Reachable();
    if (buttons.empty()) return Clear();
    auto it = std::find_if(buttons.begin(), buttons.end(), [this](Button* b) { return b->id() == focused_; });
    size_t index;
    if (it == buttons.end()) index = backwards ? buttons.size() - 1 : 0;
    else {
        const size_t at = static_cast<size_t>(it - buttons.begin());
        index = backwards ? (at + buttons.size() - 1) % buttons.size() : (at + 1) % buttons.size();
    }
    focused_ = buttons[index]->id();
    ring_->GetComponent<FocusRing>()->target = buttons[index]->element().id();
    ring_->SetActive(true);
    ring_->GetComponent<FocusRing>()->LateUpdate();
}

bool FocusNavigator::Press() {
    Button* button = focused();
    if (!button) {
        Clear();
        return false;
    }
    input_.ClickElement(button->element());
    // The press may have closed what held the button: the ring follows on the next Tab.
    if (!focused()) Clear();
    return true;
}

void FocusNavigator::Clear() {
    focused_ = 0;
    ring_->GetComponent<FocusRing>()->target = 0;
    ring_->SetActive(false);
}

}  // namespace platform

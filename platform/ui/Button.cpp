#include "platform/ui/Button.h"

#include "platform/Element.h"

namespace platform {

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Listeners may add or remove listeners: run a copy.
    auto copy = listeners_;
    for (auto& l : copy)
        if (l) l();
}

void Button::OnPointerDown() {
    if (!interactable || pressed_) return;
    pressed_ = true;
    restScaleX_ = element().localScale.x;
    restScaleY_ = element().localScale.y;
    element().localScale.x = restScaleX_ * pressedScale;
    element().localScale.y = restScaleY_ * pressedScale;
}

void Button::OnPointerUp() {
    if (!pressed_) return;
    pressed_ = false;
    element().localScale.x = restScaleX_;
    element().localScale.y = restScaleY_;
}

void Button::OnDisable() { OnPointerUp(); }

}  // namespace platform

#pragma once
#include <functional>
#include <vector>

#include "platform/Behaviour.h"

namespace platform {

// A pressable element. The input system sends press/release/click to the
// topmost interactable target; while pressed the element shrinks a little.
class Button : public Behaviour {
public:
    using Listener = std::function<void()>;

    bool interactable = true;
    float pressedScale = 0.95f;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Runs the click listeners (what a real click does after release).
    void Click();

    bool pressed() const { return pressed_; }
    void OnPointerDown();
    void OnPointerUp();
    void OnDisable() override;

private:
    std::vector<Listener> listeners_;
    bool pressed_ = false;
    float restScaleX_ = 1, restScaleY_ = 1;
};

}  // namespace platform

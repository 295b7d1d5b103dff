#pragma once
#include "platform/Behaviour.h"

namespace Scripts::Effect {

// A pulse of an element: after a short pause it grows to `strenght` and
// settles back to its normal size.
class UIShakeEffect : public platform::Behaviour {
public:
    static constexpr float kDelay = 0.2f;
    static constexpr float kBackSeconds = 0.2f;

    float duration = 0.25f;
    float strenght = 1.15f;
    platform::Element* _rectTransform = nullptr;  // the element; its own by default

    // Stops the element's running animations and plays the pulse again.
    void PlayEffect();

private:
    platform::Element& target() const { return _rectTransform ? *_rectTransform : element(); }
};

}  // namespace Scripts::Effect

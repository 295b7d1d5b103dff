#pragma once
#include "platform/Behaviour.h"

namespace platform {
class Element;
}

namespace Scripts::Controller {

// One flying coin of the coin shower. Its creator sets `delay`, `duration`
// and `target`, then shows the element: after the delay it flies along a
// curve into the target (sideways first, then up), growing or shrinking to
// the target's size; on arrival the target pulses and the coin is removed.
class MovingCoinToShop : public platform::Behaviour {
public:
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.15f;
    static constexpr float kRemoveAfterSeconds = 0.1f;

    float duration = 0.75f;
    float delay = 0.3f;
    platform::Element* target = nullptr;  // the coin counter the coins fly to

    void OnEnable() override;

    // True once the coin has reached the target (it is removed shortly after).
    bool arrived() const { return arrived_; }

private:
    void Arrive();
    bool flying_ = false;
    bool arrived_ = false;
};

}  // namespace Scripts::Controller

#pragma once
#include "platform/Behaviour.h"

namespace platform {
class Image;
}

namespace Scripts::Controller {

// One lamp of the spin wheel's row: on (white), off (transparent) or blinking.
class Light : public platform::Behaviour {
public:
    static constexpr float kTurnOnDelay = 0.2f;

    platform::Image* image = nullptr;
    bool flash = false;

    void TurnOn() { TurnOnCoroutine(kTurnOnDelay); }
    void TurnOnCoroutine(float delay);
    void TurnOff();
    void StopFlash();
    // Only the picture, without touching the lamp's pending steps.
    void SetLit(bool lit);
    bool lit() const;

    void Awake() override;

private:
    platform::Routine TurnOnLater(float delay);
};

}  // namespace Scripts::Controller

#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace Scripts::Controller {

// One of the game page's three video buttons: grows in when made active,
// greys and shrinks away when made inactive, and while shown checks every
// `_offset` seconds whether a video is ready (white and tappable) or not
// (grey and untappable).
class RewardedButtonHelper : public platform::Behaviour {
public:
    static constexpr float kGrowSeconds = 0.5f;
    static platform::Color InactiveColor() { return {0.78f, 0.78f, 0.78f, 0.5f}; }

    platform::Button* button = nullptr;
    platform::Image* buttonImage = nullptr;
    float _nextTime = 0;
    float _offset = 2;

    void Active();
    void InActive(float scaleTime);
    void SetReady(bool ready);

    void Update() override;

private:
    bool leaving_ = false;
};

}  // namespace Scripts::Controller

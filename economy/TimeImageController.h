#pragma once
#include "platform/Behaviour.h"

namespace platform {
class Image;
}

namespace Scripts::Controller {

// The timer ring of the 2x video button: fills once over the button's time.
class TimeImageController : public platform::Behaviour {
public:
    platform::Image* timeImage = nullptr;
    void ImageAttack(float duration);
};

}  // namespace Scripts::Controller

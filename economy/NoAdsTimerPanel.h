#pragma once
#include "platform/Behaviour.h"

namespace platform {
class Text;
}

namespace Scripts::Controller {

// The small panel that counts the no-ads period down.
class NoAdsTimerPanel : public platform::Behaviour {
public:
    platform::Text* timer = nullptr;
};

}  // namespace Scripts::Controller

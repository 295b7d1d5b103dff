#pragma once
#include "platform/Behaviour.h"

namespace platform {
class Element;
}

namespace Scripts::Controller {

// While its page shows, the coins the player wins fly to this page's coin
// counter instead of the game page's.
class CoinTargetWhileShown : public platform::Behaviour {
public:
    platform::Element* target = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Element* previous_ = nullptr;
};

}  // namespace Scripts::Controller

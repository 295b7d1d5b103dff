#pragma once
#include "platform/SingletonBehaviour.h"

namespace Scripts::Controller {

// The game page's video offer beside the boosters. The level shows and hides
// it with the booster buttons; the offer itself comes with the rewarded videos.
class RewardedButtonController : public platform::SingletonBehaviour<RewardedButtonController> {
public:
    void ShowButton(float /*delay*/) {}
    void HideButton() {}
};

}  // namespace Scripts::Controller

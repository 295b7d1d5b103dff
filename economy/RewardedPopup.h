#pragma once
#include "platform/Behaviour.h"

namespace Scripts::Controller {

// The popup "Rewarded": one video button for "shopRewardedCoinCost" coins.
class RewardedPopup : public platform::Behaviour {
public:
    static constexpr const char* kPopupId = "Rewarded";
    void ShowRewarded();
};

}  // namespace Scripts::Controller

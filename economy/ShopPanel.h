#pragma once
#include "platform/Behaviour.h"

namespace platform {
class Element;
}

namespace Scripts::Controller {

// The shop page: its video offer for "shopRewardedCoinCost" coins, shown
// while a video is ready, and the popup that repeats the offer when the
// shop closes.
class ShopPanel : public platform::Behaviour {
public:
    platform::Element* rewarded = nullptr;

    void ShowRewarded();
    void ShopRewarded();
    void ShowShopCloseRewardedPopup();
};

}  // namespace Scripts::Controller

#pragma once

namespace platform {
class Element;
}

namespace PelmoUI {
class PelmoPopupChild;
}

namespace Scripts::Builder {

// The video offers outside the shop page: the popup "Rewarded", the
// after-shop panel over every page, and the game page's video panel beside
// the booster buttons.
class OfferScreensBuilder {
public:
    static PelmoUI::PelmoPopupChild& BuildRewardedPopup(platform::Element& popups);
    static void BuildAfterShopPanel(platform::Element& canvas);
    static void BuildGamePagePanel(platform::Element& rewardedPanel, platform::Element& managers);
};

}  // namespace Scripts::Builder

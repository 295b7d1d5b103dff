/*
 * Calls the page builders and ties what they return to the managers. BuildScreens makes the shop,
 * the wheel, the rewarded offers and the no-ads pill. BuildOverlays then adds the wheel's offer
 * mark, the after-shop panel and the ad screens, hands the ad network to AdsManager and settles
 * the drawing order. Manager components are looked up on the managers element, and where this code
 * finds one missing it leaves that connection out.
 */
#include "shell/economy/EconomyScreens.h"

#include "economy/AdsManager.h"
#include "economy/NoAdsManager.h"
#include "economy/NoAdsTimerPanel.h"
#include "economy/SpinWheelHeaderIndicators.h"
#include "economy/SpinWheelManager.h"
#include "platform/Element.h"
#include "platform/Settings.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ads/HouseAdScreens.h"
#include "shell/economy/BoosterGiftDoors.h"
#include "shell/economy/EconomyStyle.h"
#include "shell/economy/OfferScreensBuilder.h"
#include "shell/economy/ShopPageBuilder.h"
#include "shell/economy/SpinWheelPageBuilder.h"
#include "ui/ThemeImageController.h"
#include "ui/pelmoui/GeneralPopUp.h"
#include "ui/pelmoui/PelmoPageChild.h"

namespace Scripts::Builder {

using platform::Color;
using platform::Element;
using Theme::ThemeCatalog;

namespace {
// The no-ads countdown: a small pill in the game page's header, left of the title.
void BuildNoAdsTimer(Element& header, Element& managers) {
    auto& pill = header.AddChild("NoAdsTimer");
    pill.SetAnchor({0, 0.5f}).SetSize({210, 76}).SetPosition({275, 0});
    pill.AddComponent<platform::Image>(Color::FromHex("#2BB3A3"), platform::Sprite::Rounded("no-ads-pill", 38))
        .raycastTarget = false;
    EconomyStyle::Icon(pill, "Icon", 0xE14B, 44, {Color::White(), Color::White()})
        .element()
        .SetAnchor({0, 0.5f})
        .SetSize({50, 50})
        .SetPosition({36, 0});
    auto& timer = EconomyStyle::Label(pill, "Timer", 36, {Color::White(), Color::White()});
    timer.bold = true;
    // The left 62 units stay free for the icon, which leaves 210 - 62 - 12 = 136 for the time.
    timer.element().Stretch(62, 12, 0, 0);
    auto& panel = pill.AddComponent<Controller::NoAdsTimerPanel>();
    panel.timer = &timer;
    if (auto* noAds = managers.GetComponent<Manager::NoAdsManager>()) noAds->adsTimerPanel = &panel;
    pill.SetActive(false);
}
}  // namespace

void EconomyScreens::BuildScreens(ScreenRegistry::Layers& layers, GamePageBuilder::Page& gamePage, Element& managers) {
    ShopPageBuilder::Build(*layers.pages, managers);
    auto wheel = SpinWheelPageBuilder::Build(*layers.pages, managers);
    // Needs the slices, which exist only once the wheel page is built.
    BoosterGiftDoors::Connect(wheel);
    OfferScreensBuilder::BuildRewardedPopup(*layers.popups);
    OfferScreensBuilder::BuildGamePagePanel(*gamePage.rewardedPanel, managers);
    BuildNoAdsTimer(*gamePage.header, managers);
}

namespace {
// The daily invitation to the wheel: a mark on the main page's wheel button,
// offered when the main page opens, dismissed when the wheel page is left.
void ConnectDailyOffer(ScreenRegistry::Layers& layers, Element& managers) {
    Element* button = layers.pages->Find("Main/SpinWheelButton");
    Element* mainPage = layers.pages->Find("Main");
    auto* indicators = managers.GetComponent<Controller::SpinWheelHeaderIndicators>();
    // The button and the page are found by their names in the tree, so they must be built before
    // this runs. If one of the three is missing, the daily offer is left out.
    if (!button || !mainPage || !indicators) return;
    auto& mark = button->AddChild("OfferMark");
    mark.SetAnchor({1, 1}).SetSize({44, 44}).SetPosition({-18, -18});
    mark.AddComponent<platform::Image>(Color::FromHex("#FF6369"), platform::Sprite::Circle("offer-mark")).raycastTarget = false;
    mark.SetActive(false);
    indicators->indicatorsAndButtons.push_back(&mark);
    if (auto* page = mainPage->GetComponent<PelmoUI::PelmoPageChild>())
        page->openCallback.push_back([] {
            // The manager is looked up when the page opens, not here, so it need not exist yet.
            if (auto* wheel = Manager::SpinWheelManager::instance) wheel->ShowSpinWheel();
        });
}
}  // namespace

void EconomyScreens::BuildOverlays(ScreenRegistry::Layers& layers, Element& managers,
                                   std::shared_ptr<platform::AdNetwork> network) {
    ConnectDailyOffer(layers, managers);
    OfferScreensBuilder::BuildAfterShopPanel(*layers.canvas);
    auto& screens = HouseAdScreens::Build(*layers.canvas, {layers.pages, layers.fixPages}, {layers.popups});
    if (!network)
        network = std::make_shared<platform::HouseAdNetwork>(
            platform::HouseAdNetwork::OptionsFrom(platform::Settings::Current()));
    // Only the house network draws on these screens; another network is passed on as it is. The
    // view is set before the hand-over because the move leaves the pointer empty.
    if (auto* house = dynamic_cast<platform::HouseAdNetwork*>(network.get())) house->SetView(&screens);
    if (auto* ads = managers.GetComponent<Manager::AdsManager>()) ads->UseNetwork(std::move(network));
    // The game's own messages (and what is built after) still come above the ads.
    if (layers.generalPopUp) {
        // Inserting at the popup's index pushes the popup up. If it stands at 5, the panel takes 5
        // and the popup moves to 6; then the ads take 6 and the popup ends at 7. The index is read
        // only now because the page backdrop, inserted as first sibling, has shifted the list.
        const int below = layers.generalPopUp->element().GetSiblingIndex();
        layers.canvas->Find("AfterShopPanel")->SetSiblingIndex(below);
        screens.element().SetSiblingIndex(below + 1);
    }
}

}  // namespace Scripts::Builder

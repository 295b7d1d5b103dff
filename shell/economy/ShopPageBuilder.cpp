#include "shell/economy/ShopPageBuilder.h"

#include "economy/CoinTargetWhileShown.h"
#include "economy/RewardedPanelController.h"
#include "economy/ShopManager.h"
#include "economy/ShopPanel.h"
#include "services/RemoteConfigService.h"
#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/economy/EconomyStyle.h"
#include "shell/screens/PlaceholderScreenBuilder.h"
#include "ui/ThemeImageController.h"
#include "ui/pelmoui/BackPageController.h"
#include "ui/pelmoui/PelmoPageChild.h"

namespace Scripts::Builder {

using platform::Element;
using Theme::ThemeCatalog;

namespace {
// Shows the offer whenever the page is shown, and offers the video once
// more when the page goes away.
class ShopPageEvents : public platform::Behaviour {
public:
    Controller::ShopPanel* shop = nullptr;
    platform::Text* amount = nullptr;
    void OnEnable() override {
        auto* config = Service::RemoteConfigService::instance;
        if (amount) amount->SetText("+" + std::to_string(config ? config->shopRewardedCoinCost : 25));
        shop->ShowRewarded();
    }
    bool opened = false;  // set once the page framework opened the page
    void OnDisable() override {
        if (!opened) return;
        opened = false;
        auto* back = element().GetComponent<PelmoUI::BackPageController>();
        if (back && back->_backPageId == "Main") {
            if (auto* panel = Controller::RewardedPanelController::instance) panel->OpenPanel();
            return;
        }
        shop->ShowShopCloseRewardedPopup();
    }
};
}  // namespace

Element& ShopPageBuilder::Build(Element& pages, Element& managers) {
    auto page = PlaceholderScreenBuilder::BuildPage(pages, "Shop", "shop_title");
    auto& root = *page.root;
    auto* shop = managers.GetComponent<Manager::ShopManager>();
    auto& counter = EconomyStyle::CoinCounter(*page.title->element().parent(), {1, 0.5f}, {-150, 0});
    if (shop) shop->shopCreditText = &counter;
    root.AddComponent<Controller::CoinTargetWhileShown>().target = counter.element().parent();

    auto& panel = root.AddComponent<Controller::ShopPanel>();
    // The video offer: a card with the coins it pays and its button.
    auto& offer = root.AddChild("RewardedOffer");
    offer.SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize({920, 560}).SetPosition({0, -260});
    offer.AddComponent<platform::Image>(ThemeCatalog::PanelBackground().light, platform::Sprite::Rounded("shop-offer", 48));
    offer.AddComponent<Theme::ThemeImageController>(ThemeCatalog::PanelBackground().list());
    auto& title = EconomyStyle::Label(offer, "Title", 60, ThemeCatalog::PrimaryText(), "free_coins");
    title.bold = true;
    title.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-80, 100}).SetPosition({0, -40});
    auto& amount = EconomyStyle::CoinAmount(offer, {0.5f, 1}, {0, -240}, 90);
    auto& watch = EconomyStyle::VideoButton(offer, "WatchButton", {600, 130}, "watch_video");
    watch.element().SetAnchor({0.5f, 0}).SetPosition({0, 110});
    Controller::ShopPanel* p = &panel;
    watch.AddListener([p] { p->ShopRewarded(); });
    panel.rewarded = &offer;
    offer.SetActive(false);

    auto& events = root.AddComponent<ShopPageEvents>();
    events.shop = &panel;
    events.amount = &amount;
    auto* eventsPtr = &events;
    page.page->openCallback.push_back([eventsPtr] { eventsPtr->opened = true; });
    return root;
}

}  // namespace Scripts::Builder

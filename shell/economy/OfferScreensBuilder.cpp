#include "shell/economy/OfferScreensBuilder.h"

#include "economy/RewardedButtonController.h"
#include "economy/RewardedButtonHelper.h"
#include "economy/RewardedButtonPanel.h"
#include "economy/RewardedPanelController.h"
#include "economy/RewardedPopup.h"
#include "economy/SpinWheelManager.h"
#include "economy/TimeImageController.h"
#include "services/RemoteConfigService.h"
#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/economy/EconomyStyle.h"
#include "shell/screens/PlaceholderScreenBuilder.h"
#include "ui/ThemeImageController.h"
#include "ui/pelmoui/FullScreenPanel.h"
#include "ui/pelmoui/PelmoPopupChild.h"

namespace Scripts::Builder {

using platform::Color;
using platform::Element;
using platform::Sprite;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kCoinGlyph = 0xE263;
constexpr char32_t kVideoGlyph = 0xF06A;
constexpr char32_t kWheelGlyph = 0xE917;

void Themed(Element& e, ThemeCatalog::Pair colours, float radius) {
    e.AddComponent<platform::Image>(colours.light, Sprite::Rounded(e.name(), radius));
    e.AddComponent<Theme::ThemeImageController>(colours.list());
}

// The popup's amount text follows the setting each time it opens.
class RewardedPopupAmount : public platform::Behaviour {
public:
    platform::Text* amount = nullptr;
    void OnEnable() override {
        auto* config = Service::RemoteConfigService::instance;
        amount->SetText("+" + std::to_string(config ? config->shopRewardedCoinCost : 25));
    }
};

// One button of the game page's panel: a round face with its icon and amount.
Controller::RewardedButtonHelper& PanelButton(Element& panel, const char* name, Color face, char32_t glyph,
                                              platform::Text** amount) {
    auto& e = panel.AddChild(name);
    e.SetAnchor({0.5f, 0.5f}).SetSize({260, 112});
    auto& image = e.AddComponent<platform::Image>(Color::White(), Sprite::Rounded(name, 56, face));
    auto& icon = EconomyStyle::Icon(e, "Icon", glyph, 62, {Color::White(), Color::White()});
    icon.element().SetAnchor({0, 0.5f}).SetSize({80, 80}).SetPosition({62, 0});
    if (amount) {
        auto& text = EconomyStyle::Label(e, "Amount", 46, {Color::White(), Color::White()});
        text.bold = true;
        text.element().Stretch(104, 20, 0, 0);
        *amount = &text;
        auto& coin = EconomyStyle::Icon(e, "Coin", kCoinGlyph, 40, EconomyStyle::Gold());
        coin.element().SetAnchor({1, 1}).SetSize({48, 48}).SetPosition({-28, -22});
    } else {
        auto& text = EconomyStyle::Label(e, "Label", 38, {Color::White(), Color::White()}, "spin_button");
        text.bold = true;
        text.element().Stretch(104, 20, 0, 0);
    }
    auto& helper = e.AddComponent<Controller::RewardedButtonHelper>();
    helper.button = &e.AddComponent<platform::Button>();
    helper.buttonImage = &image;
    e.SetActive(false);
    return helper;
}
}  // namespace

PelmoUI::PelmoPopupChild& OfferScreensBuilder::BuildRewardedPopup(Element& popups) {
    auto built = PlaceholderScreenBuilder::BuildPopup(popups, Controller::RewardedPopup::kPopupId, "free_coins");
    auto& panel = *built.title->element().parent();
    built.title->element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-240, 120}).SetPosition({0, -70});
    auto& info = EconomyStyle::Label(panel, "Info", 44, ThemeCatalog::SecondaryText(), "rewarded_video_panel_info");
    info.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-140, 120}).SetPosition({0, -200});
    auto& amount = EconomyStyle::CoinAmount(panel, {0.5f, 0.5f}, {0, -50}, 80);
    built.root->AddComponent<RewardedPopupAmount>().amount = &amount;
    auto& watch = EconomyStyle::VideoButton(panel, "VideoButton", {600, 130}, "watch_video");
    watch.element().SetAnchor({0.5f, 0}).SetPosition({0, 110});
    auto& popup = built.root->AddComponent<Controller::RewardedPopup>();
    watch.AddListener([&popup] { popup.ShowRewarded(); });
    return *built.popup;
}

void OfferScreensBuilder::BuildAfterShopPanel(Element& canvas) {
    auto& root = canvas.AddChild("AfterShopPanel");
    root.Stretch();
    auto& controller = root.AddComponent<Controller::RewardedPanelController>();
    auto& content = root.AddChild("Content");
    content.Stretch();
    controller.content = &content;
    auto& backdrop = content.AddChild("Panel");
    backdrop.Stretch();
    controller.Panel = &backdrop.AddComponent<platform::Image>(Color(0, 0, 0, 0));
    controller._themeImageController = {Color(0, 0, 0, 0.7f), Color(0.06f, 0.07f, 0.09f, 0.55f)};

    auto& box = content.AddChild("InnerPanel");
    box.SetAnchor({0.5f, 0.5f}).SetSize({900, 860});
    Themed(box, ThemeCatalog::PanelBackground(), 48);
    controller.InnerPanel = &box;
    auto& title = EconomyStyle::Label(box, "Title", 64, ThemeCatalog::PrimaryText(), "free_coins");
    title.bold = true;
    title.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-240, 120}).SetPosition({0, -60});
    auto& info = EconomyStyle::Label(box, "Info", 44, ThemeCatalog::SecondaryText());
    info.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-140, 130}).SetPosition({0, -190});
    controller.panelInfoText = &info;
    auto& coins = EconomyStyle::CoinAmount(box, {0.5f, 0.5f}, {0, -20}, 84);
    controller.panelCoinText = &coins;
    platform::Text* claimLabel = nullptr;
    Element* videoIcon = nullptr;
    auto& claim = EconomyStyle::VideoButton(box, "ClaimButton", {640, 130}, "", &claimLabel, &videoIcon);
    claim.element().SetAnchor({0.5f, 0}).SetPosition({0, 100});
    controller.claimButton = &claim;
    controller.claimiButtonText = claimLabel;
    controller.videoIconImage = videoIcon;
    auto& closeElement = box.AddChild("CloseButton");
    closeElement.SetAnchor({1, 1}).SetSize({110, 110}).SetPosition({-85, -85});
    closeElement.AddComponent<platform::Image>(ThemeCatalog::HeaderButton().light, Sprite::Circle("after-shop-close"));
    closeElement.AddComponent<Theme::ThemeImageController>(ThemeCatalog::HeaderButton().list());
    EconomyStyle::Icon(closeElement, "Icon", 0xE5CD, 60, ThemeCatalog::PrimaryText()).element().Stretch();
    controller.closeButton = &closeElement.AddComponent<platform::Button>();
    controller.Create();
    // Back and a link close it as its close button does.
    auto& panel = root.AddComponent<PelmoUI::FullScreenPanel>();
    Controller::RewardedPanelController* c = &controller;
    panel.shown = [c] { return c->isOpen(); };
    panel.back = panel.leave = [c] { c->ClosePanel(); };
}

void OfferScreensBuilder::BuildGamePagePanel(Element& rewardedPanel, Element& managers) {
    auto& panel = rewardedPanel.AddComponent<Controller::RewardedButtonPanel>();
    panel.rewardedDefaultButton =
        &PanelButton(rewardedPanel, "RewardedButton", Color::FromHex("#4CAF7A"), kVideoGlyph, &panel.rewardedConstText);
    panel.rewarded2XButton =
        &PanelButton(rewardedPanel, "Rewarded2XButton", Color::FromHex("#E5487A"), kVideoGlyph, &panel.rewarded2XConstText);
    panel.spinWheelButton = &PanelButton(rewardedPanel, "SpinWheelButton", Color::FromHex("#F59E42"), kWheelGlyph, nullptr);
    // The 2x button's timer ring, filling round its icon.
    auto& ring = panel.rewarded2XButton->element().AddChild("TimeRing");
    ring.SetAnchor({0, 0.5f}).SetSize({96, 96}).SetPosition({62, 0});
    auto& ringImage = ring.AddComponent<platform::Image>(Color(1, 1, 1, 0.9f), Sprite::Ring("rewarded-ring", 8));
    ringImage.type = platform::Image::Type::Filled;
    ringImage.fillMethod = platform::Image::FillMethod::Radial360;
    ringImage.fillOrigin = 2;
    ringImage.fillAmount = 0;
    ringImage.raycastTarget = false;
    auto& time = ring.AddComponent<Controller::TimeImageController>();
    time.timeImage = &ringImage;
    panel.timeImage = &time;

    panel.rewardedDefaultButton->button->AddListener([] {
        if (auto* c = Controller::RewardedButtonController::instance) c->ShowRewardedAd(0);
    });
    panel.rewarded2XButton->button->AddListener([] {
        if (auto* c = Controller::RewardedButtonController::instance) c->ShowRewardedAd(1);
    });
    panel.spinWheelButton->button->AddListener([] {
        if (auto* m = Manager::SpinWheelManager::instance) m->OpenSpinWheel("GamePlay");
    });
    if (auto* controller = managers.GetComponent<Controller::RewardedButtonController>())
        controller->rewardedButtonPanel = &panel;
    rewardedPanel.SetActive(false);
    rewardedPanel.localScale = {0, 0, 0};
}

}  // namespace Scripts::Builder

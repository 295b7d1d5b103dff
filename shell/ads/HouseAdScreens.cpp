#include "shell/ads/HouseAdScreens.h"

#include "core/Languages.h"
#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/pelmoui/FullScreenPanel.h"

namespace Scripts::Builder {

using platform::Color;
using platform::Element;
using platform::Sprite;

namespace {
struct Look {
    const char* id;
    char32_t glyph;
    const char* titleKey;
    const char* bodyKey;
    const char* from;
    const char* to;
};
// The creatives: each promotes one of the game's features.
constexpr Look kLooks[] = {
    {"challenge", 0xE7FB, "house_ad_challenge_title", "house_ad_challenge_body", "#5B8DEF", "#7C5CE0"},
    {"language", 0xE894, "house_ad_language_title", "house_ad_language_body", "#2BB3A3", "#3C8CE7"},
    {"spinwheel", 0xEB40, "house_ad_spin_title", "house_ad_spin_body", "#F59E42", "#E5487A"},
};

const Look& LookOf(const std::string& id) {
    for (auto& look : kLooks)
        if (id == look.id) return look;
    return kLooks[0];
}

platform::Text& TextChild(Element& parent, const char* name, float size, Color colour, bool bold = false) {
    auto& e = parent.AddChild(name);
    auto& t = e.AddComponent<platform::Text>("", size, colour);
    t.bold = bold;
    t.raycastTarget = false;
    return t;
}

// The little "Ad" tag every ad carries.
void AdTag(Element& parent, platform::Vector2 anchor, platform::Vector2 position) {
    auto& tag = parent.AddChild("AdTag");
    // Wide enough for the longest word of the languages ("Anzeige"), on one line.
    tag.SetAnchor(anchor).SetPivot(anchor).SetSize({140, 48}).SetPosition(position);
    tag.AddComponent<platform::Image>(Color::FromHex("#F5CC7F"), Sprite::Rounded("ad-tag", 12)).raycastTarget = false;
    auto& label = TextChild(tag, "Label", 30, Color::FromHex("#1E2129"), true);
    label.element().Stretch(8, 8, 0, 0);
    label.autoSize = true;
    label.maxLines = 1;
    label.element().AddComponent<Manager::LocalizedText>("ad_label");
}

Element& CloseButton(Element& parent) {
    auto& close = parent.AddChild("CloseButton");
    close.SetAnchor({1, 1}).SetSize({110, 110}).SetPosition({-90, -90});
    close.AddComponent<platform::Image>(Color(1, 1, 1, 0.92f), Sprite::Circle("ad-close"));
    auto& icon = TextChild(close, "Icon", 64, Color::FromHex("#1E2129"));
    icon.element().Stretch();
    icon.iconFont = "MaterialIcons";
    icon.SetText(platform::Utf::FromCodePoint(0xE5CD));
    close.AddComponent<platform::Button>();
    return close;
}
}  // namespace

HouseAdScreens::Creative HouseAdScreens::BuildCreative(Element& parent, bool large) {
    Creative c;
    auto& card = parent.AddChild("Creative");
    c.card = &card;
    auto& image = card.AddComponent<platform::Image>(Color::White(), Sprite::Rounded("ad-card", large ? 56 : 0));
    image.gradient = platform::Image::Gradient{};
    if (large) card.SetAnchor({0.5f, 0.5f}).SetSize({900, 1300}).SetPosition({0, 40});
    else card.Stretch();
    auto& icon = TextChild(card, "Icon", large ? 300 : 96, Color::White());
    icon.iconFont = "MaterialIcons";
    auto& title = TextChild(card, "Title", large ? 76 : 46, Color::White(), true);
    auto& body = TextChild(card, "Body", large ? 48 : 32, Color(1, 1, 1, 0.9f));
    title.autoSize = body.autoSize = true;
    if (large) {
        icon.element().SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize({400, 400}).SetPosition({0, -140});
        title.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-120, 200}).SetPosition({0, -600});
        body.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-140, 260}).SetPosition({0, -820});
        auto& cta = card.AddChild("PlayButton");
        cta.SetAnchor({0.5f, 0}).SetSize({560, 130}).SetPosition({0, 150});
        cta.AddComponent<platform::Image>(Color::White(), Sprite::Rounded("ad-cta", 65));
        auto& label = TextChild(cta, "Label", 54, Color::FromHex("#1E2129"), true);
        label.element().Stretch();
        label.element().AddComponent<Manager::LocalizedText>("house_ad_play");
    } else {
        icon.element().SetAnchor({0, 0.5f}).SetSize({120, 120}).SetPosition({110, 0});
        title.element().Stretch(200, 140, 70, 10);
        title.alignment = platform::Text::Align::Left;
        body.element().Stretch(200, 140, 14, 80);
        body.alignment = platform::Text::Align::Left;
    }
    c.icon = &icon;
    c.title = &title;
    c.body = &body;
    return c;
}

void HouseAdScreens::Fill(const Creative& c, const std::string& creative) {
    const Look& look = LookOf(creative);
    if (auto* image = c.card->GetComponent<platform::Image>())
        image->gradient = platform::Image::Gradient{Color::FromHex(look.to), Color::FromHex(look.from), true};
    c.icon->SetText(platform::Utf::FromCodePoint(look.glyph));
    c.title->SetText(Scripts::Util::Languages::Text(look.titleKey));
    c.body->SetText(Scripts::Util::Languages::Text(look.bodyKey));
}

HouseAdScreens& HouseAdScreens::Build(Element& canvas, std::vector<Element*> pageLayers,
                                      std::vector<Element*> liftedLayers) {
    auto& root = canvas.AddChild("Ads");
    root.Stretch();
    auto& screens = root.AddComponent<HouseAdScreens>();
    screens.pageLayers_ = std::move(pageLayers);
    screens.liftedLayers_ = std::move(liftedLayers);
    // Behind the pages: the page colour shows beside them while they make room for the banner.
    auto& backdrop = canvas.AddChild("PageBackdrop");
    backdrop.Stretch();
    backdrop.AddComponent<platform::Image>(Theme::ThemeCatalog::PageBackground().light).raycastTarget = false;
    backdrop.AddComponent<Theme::ThemeImageController>(Theme::ThemeCatalog::PageBackground().list());
    backdrop.SetAsFirstSibling();

    auto& banner = root.AddChild("Banner");
    banner.SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSize({0, kBannerHeight}).SetPosition({0, 0});
    banner.AddComponent<platform::Image>(Color::FromHex("#101217"));
    auto& strip = banner.AddChild("Strip");
    strip.SetAnchor({0.5f, 0.5f}).SetSize({1000, kBannerHeight - 20});
    screens.bannerCreative_ = BuildCreative(strip, false);
    AdTag(banner, {1, 1}, {-50, -18});
    banner.AddComponent<platform::Button>().AddListener([] {});
    banner.SetActive(false);
    screens.banner = &banner;

    HouseAdScreens* self = &screens;
    auto fullScreen = [&root, self](const char* name, Creative& creative) -> Element& {
        auto& page = root.AddChild(name);
        page.Stretch();
        page.AddComponent<platform::Image>(Color::FromHex("#0D0F14"));  // takes every touch under it
        creative = BuildCreative(page, true);
        creative.card->AddComponent<platform::Button>().AddListener([self] {
            if (self->onClick_) self->onClick_();
        });
        AdTag(page, {0, 1}, {50, -60});
        page.SetActive(false);
        return page;
    };
    screens.interstitial = &fullScreen("Interstitial", screens.interstitialCreative_);
    screens.rewarded = &fullScreen("Rewarded", screens.rewardedCreative_);
    for (Element* page : {screens.interstitial, screens.rewarded}) {
        auto& close = CloseButton(*page);
        auto* button = close.GetComponent<platform::Button>();
        button->AddListener([self] {
            if (auto close = self->onClose_) close();
        });
        // Back closes the ad once its close button shows and is swallowed
        // before; a link waits until the ad is closed.
        page->AddComponent<PelmoUI::FullScreenPanel>().back = [button] { button->Click(); };
        if (page == screens.interstitial) screens.interstitialClose_ = &close;
        else screens.rewardedClose_ = &close;
    }
    // The rewarded ad's countdown, in a ring at the top.
    auto& ring = screens.rewarded->AddChild("Countdown");
    ring.SetAnchor({0.5f, 1}).SetSize({440, 110}).SetPosition({0, -90});
    ring.AddComponent<platform::Image>(Color(1, 1, 1, 0.16f), Sprite::Rounded("ad-countdown", 55));
    auto& count = TextChild(ring, "Text", 44, Color::White(), true);
    count.element().Stretch(20, 20, 0, 0);
    count.autoSize = true;
    screens.countdown_ = &count;
    screens.countdownRing_ = &ring;
    return screens;
}

void HouseAdScreens::MakeRoom(bool shown) {
    // The pages shrink towards the top, keeping their shape, so the banner's
    // strip is the banner's alone.
    const float scale = shown ? (platform::Scene::kCanvasHeight - kBannerHeight) / platform::Scene::kCanvasHeight : 1.0f;
    for (Element* layer : pageLayers_) {
        layer->pivot = {0.5f, 1};
        layer->localScale = {scale, scale, 1};
    }
    for (Element* layer : liftedLayers_) layer->Stretch(0, 0, shown ? kBannerHeight : 0, 0);
}

void HouseAdScreens::MakeRoomFor(Element& layer) {
    pageLayers_.push_back(&layer);
    MakeRoom(!bannerShown_.empty());
}

void HouseAdScreens::Start() {
    if (auto* l10n = Manager::LocalizationManager::instance)
        l10n->languageChanged.push_back([this] {
            if (!bannerShown_.empty()) Fill(bannerCreative_, bannerShown_);
            if (!fullScreenOpen_) return;
            Fill(open_ == FullScreen::Rewarded ? rewardedCreative_ : interstitialCreative_, fullScreenShown_);
            if (open_ == FullScreen::Rewarded && secondsLeft_ >= 0) SetSecondsLeft(secondsLeft_);
        });
}

void HouseAdScreens::ShowBanner(const std::string& creative) {
    bannerShown_ = creative;
    Fill(bannerCreative_, creative);
    banner->SetActive(true);
    MakeRoom(true);
}

void HouseAdScreens::HideBanner() {
    bannerShown_.clear();
    banner->SetActive(false);
    MakeRoom(false);
}

void HouseAdScreens::OpenFullScreen(FullScreen kind, const std::string& creative, std::function<void()> onClose,
                                    std::function<void()> onClick) {
    onClose_ = std::move(onClose);
    onClick_ = std::move(onClick);
    open_ = kind;
    fullScreenOpen_ = true;
    fullScreenShown_ = creative;
    secondsLeft_ = -1;
    const bool isRewarded = kind == FullScreen::Rewarded;
    Fill(isRewarded ? rewardedCreative_ : interstitialCreative_, creative);
    (isRewarded ? rewarded : interstitial)->SetActive(true);
    (isRewarded ? rewarded : interstitial)->SetAsLastSibling();
}

void HouseAdScreens::SetSecondsLeft(int seconds) {
    secondsLeft_ = seconds;
    if (!countdown_) return;
    if (seconds > 0) {
        std::string text = Scripts::Util::Languages::Text("house_ad_reward_in");
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
        countdown_->SetText(text);
    } else {
        countdown_->SetText(Scripts::Util::Languages::Text("house_ad_reward_earned"));
    }
}

void HouseAdScreens::SetCloseVisible(bool visible) {
    (open_ == FullScreen::Rewarded ? rewardedClose_ : interstitialClose_)->SetActive(visible);
}

void HouseAdScreens::CloseFullScreen() {
    fullScreenOpen_ = false;
    interstitial->SetActive(false);
    rewarded->SetActive(false);
    onClose_ = nullptr;
    onClick_ = nullptr;
}

}  // namespace Scripts::Builder

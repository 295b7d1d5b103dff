#include "shell/economy/SpinWheelPageBuilder.h"

#include "shell/EraserIcon.h"
#include "shell/economy/KeepUpright.h"

#include <cmath>

#include "economy/BoosterGiftSlice.h"
#include "economy/CoinGiftSlice.h"
#include "economy/CoinTargetWhileShown.h"
#include "economy/DissolveLayerControl.h"
#include "economy/GivenGiftMovement.h"
#include "economy/Light.h"
#include "economy/NoAdsGiftSlice.h"
#include "economy/RewardedButtonController.h"
#include "economy/ShopManager.h"
#include "economy/SpinWheelCreator.h"
#include "economy/SpinWheelHeaderIndicators.h"
#include "economy/SpinWheelManager.h"
#include "economy/SpinWheelMechanics.h"
#include "economy/TurnPieceLights.h"
#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/economy/EconomyStyle.h"
#include "shell/screens/PlaceholderScreenBuilder.h"
#include "ui/ThemeImageController.h"
#include "ui/pelmoui/PelmoPageChild.h"

namespace Scripts::Builder {

using platform::Color;
using platform::Element;
using platform::Sprite;
using Theme::ThemeCatalog;

namespace {
constexpr float kRadius = 400;
constexpr int kSlices = 8;
constexpr int kLamps = 6;
constexpr char32_t kCoinGlyph = 0xE263;
constexpr char32_t kBulbGlyph = 0xE0F0;    // lightbulb
constexpr char32_t kBrushGlyph = 0xE3AE;   // brush
constexpr char32_t kNoAdsGlyph = 0xE14B;   // block

enum class Kind { Coin, Bulb, Eraser, Brush, NoAds };
struct SliceLook {
    Kind kind;
    int amount;
    const char* face;
};
// Around the wheel clockwise from the top; coin slices alternate with the others.
constexpr SliceLook kLayout[kSlices] = {
    {Kind::Coin, 20, "#F5B93B"},  {Kind::Bulb, 1, "#5B8DEF"},  {Kind::Coin, 30, "#F59E42"},
    {Kind::NoAds, 10, "#2BB3A3"}, {Kind::Coin, 40, "#F5B93B"}, {Kind::Eraser, 1, "#7C5CE0"},
    {Kind::Coin, 60, "#F59E42"},  {Kind::Brush, 1, "#E5487A"},
};

char32_t GlyphOf(Kind kind) {
    switch (kind) {
        case Kind::Coin: return kCoinGlyph;
        case Kind::Bulb: return kBulbGlyph;
        case Kind::Brush: return kBrushGlyph;
        case Kind::NoAds: return kNoAdsGlyph;
    }
    return kCoinGlyph;
}

Controller::SliceGift& AddSlice(Element& slice, Kind kind) {
    switch (kind) {
        case Kind::Coin: return slice.AddComponent<Controller::CoinGiftSlice>();
        case Kind::Bulb: return slice.AddComponent<Controller::BulbBoosterGiftSlice>();
        case Kind::Eraser: return slice.AddComponent<Controller::EraserBoosterGiftSlice>();
        case Kind::Brush: return slice.AddComponent<Controller::BrushBoosterGiftSlice>();
        case Kind::NoAds: return slice.AddComponent<Controller::NoAdsGiftSlice>();
    }
    return slice.AddComponent<Controller::CoinGiftSlice>();
}

// A point at `radius` along the middle of slice 0 (clockwise from the top).
platform::Vector2 AlongSlice(float radius) {
    const float half = 3.14159265f / kSlices;
    return {radius * std::sin(half), radius * std::cos(half)};
}

Element& Circle(Element& parent, const char* name, float size, Color colour) {
    auto& e = parent.AddChild(name);
    e.SetAnchor({0.5f, 0.5f}).SetSize({size, size});
    e.AddComponent<platform::Image>(colour, Sprite::Circle(name)).raycastTarget = false;
    return e;
}

// A gift's icon in `parent`, `size` units: the icon font's glyph, or the
// game's own drawn eraser (in `colours`, or its own colours when coloured).
Element& GiftIcon(Element& parent, Kind kind, float size, ThemeCatalog::Pair colours, bool coloured = false) {
    if (kind != Kind::Eraser) {
        auto& icon = EconomyStyle::Icon(parent, "Icon", GlyphOf(kind), size, colours);
        return icon.element();
    }
    auto& icon = parent.AddChild("Icon");
    EraserIcon::Draw(icon, size * 0.9f, coloured ? EraserIcon::kBody : colours.light,
                     coloured ? EraserIcon::kSleeve : colours.light.WithAlpha(0.55f));
    return icon;
}

// A booster badge under the wheel: icon, and the free uses held in "Bg".
Element& Badge(Element& row, const char* name, Kind kind, float x, platform::Text** count) {
    auto& badge = row.AddChild(name);
    badge.SetAnchor({0.5f, 0.5f}).SetSize({150, 150}).SetPosition({x, 0});
    badge.AddComponent<platform::Image>(ThemeCatalog::HeaderButton().light, Sprite::Circle(name));
    badge.AddComponent<Theme::ThemeImageController>(ThemeCatalog::HeaderButton().list());
    GiftIcon(badge, kind, 84, ThemeCatalog::PrimaryText(), true).Stretch();
    auto& bg = badge.AddChild("Bg");
    bg.SetAnchor({1, 1}).SetSize({64, 64}).SetPosition({-14, -14});
    bg.AddComponent<platform::Image>(Color::FromHex("#FF6369"), Sprite::Circle("badge-bg"));
    auto& text = EconomyStyle::Label(bg, "Count", 36, {Color::White(), Color::White()});
    text.bold = true;
    text.element().Stretch();
    *count = &text;
    return badge;
}
}  // namespace

namespace {
// Leaving the wheel page (once the page framework opened it) ends the day's
// offer: taken up when a spin was made on the visit, so the gifts built up in
// this cycle stay for the next visit; dismissed (the gifts start again as laid
// out) when the player left the offer without a spin.
class SpinWheelPageEvents : public platform::Behaviour {
public:
    Controller::SpinWheelHeaderIndicators* indicators = nullptr;
    Controller::SpinWheelMechanics* wheel = nullptr;
    bool opened = false;
    int spinsAtOpen = 0;
    void Opened() {
        opened = true;
        spinsAtOpen = wheel ? wheel->SpinsThisRun() : 0;
    }
    void OnDisable() override {
        if (!opened || !indicators) return;
        opened = false;
        const bool spun = wheel && wheel->SpinsThisRun() != spinsAtOpen;
        if (indicators->Shown() && !spun) indicators->Disable();
        else indicators->Hide();
    }
};
}  // namespace

SpinWheelPageBuilder::Page SpinWheelPageBuilder::Build(Element& pages, Element& managers) {
    Page out;
    auto page = PlaceholderScreenBuilder::BuildPage(pages, "SpinWheel", "spin_title");
    auto& root = *page.root;
    out.root = &root;
    auto& counter = EconomyStyle::CoinCounter(*page.title->element().parent(), {1, 0.5f}, {-150, 0});
    if (auto* shop = managers.GetComponent<Manager::ShopManager>()) shop->spinWheelCreditText = &counter;
    root.AddComponent<Controller::CoinTargetWhileShown>().target = counter.element().parent();

    auto& info = EconomyStyle::Label(root, "Info", 44, ThemeCatalog::SecondaryText(), "spin_info");
    info.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-160, 110}).SetPosition({0, -190});

    // The row of lamps: a dark socket under each white lamp.
    auto& lampsRow = root.AddChild("Lights");
    lampsRow.SetAnchor({0.5f, 1}).SetSize({kLamps * 110.0f, 90}).SetPosition({0, -370});
    auto& lights = lampsRow.AddComponent<Controller::TurnPieceLights>();
    for (int i = 0; i < kLamps; ++i) {
        auto& socket = lampsRow.AddChild("Socket_" + std::to_string(i));
        socket.SetAnchor({0.5f, 0.5f}).SetSize({70, 70}).SetPosition({(i - (kLamps - 1) / 2.0f) * 110, 0});
        socket.AddComponent<platform::Image>(Color::FromHex("#5E6573"), Sprite::Circle("lamp-socket")).raycastTarget = false;
        auto& lamp = socket.AddChild("Lamp");
        lamp.Stretch(6, 6, 6, 6);
        auto& image = lamp.AddComponent<platform::Image>(Color(0, 0, 0, 0), Sprite::Circle("lamp", Color::FromHex("#FFE27A")));
        image.raycastTarget = false;
        auto& light = lamp.AddComponent<Controller::Light>();
        light.image = &image;
        lights.lights.push_back(&light);
    }

    // The wheel: a rim, the turning wheel with slices and borders, a hub and the fixed arrow.
    auto& area = root.AddChild("WheelArea");
    area.SetAnchor({0.5f, 0.5f}).SetSize({2 * kRadius + 80, 2 * kRadius + 80}).SetPosition({0, -20});
    Circle(area, "Rim", 2 * kRadius + 60, Color::FromHex("#2A2E36"));
    auto& wheelElement = area.AddChild("Wheel");
    wheelElement.SetAnchor({0.5f, 0.5f});
    auto& slicesParent = wheelElement.AddChild("SlicesParent");
    slicesParent.Stretch();
    auto& bordersParent = wheelElement.AddChild("BordersParent");
    bordersParent.Stretch();
    auto& creator = wheelElement.AddComponent<Controller::SpinWheelCreator>();
    creator.spinWheelRadius = kRadius;
    creator.numberOfSlice = kSlices;
    creator.slicesParent = &slicesParent;
    creator.bordersParent = &bordersParent;
    auto& wheel = root.AddComponent<Controller::SpinWheelMechanics>();
    wheel.rectTransform = &wheelElement;
    wheel.lights = &lights;
    out.wheel = &wheel;
    lights.spinCount = [&wheel] { return wheel.SpinCount(); };

    // The badges the won booster icons fly to.
    auto& badges = root.AddChild("Boosters");
    badges.SetAnchor({0.5f, 0}).SetSize({700, 160}).SetPosition({0, 150});
    platform::Text* counts[3] = {};
    Element* targets[3] = {&Badge(badges, "BulbBadge", Kind::Bulb, -220, &counts[0]),
                           &Badge(badges, "EraserBadge", Kind::Eraser, 0, &counts[1]),
                           &Badge(badges, "BrushBadge", Kind::Brush, 220, &counts[2])};

    for (int i = 0; i < kSlices; ++i) {
        const SliceLook& look = kLayout[i];
        auto& slice = slicesParent.AddChild("Slice_" + std::to_string(i));
        slice.AddComponent<platform::Image>(Color::FromHex(look.face), Sprite::Circle("wheel-slice")).raycastTarget = false;
        auto& marker = slice.AddChild("Marker");
        marker.SetAnchor({0.5f, 0.5f}).SetSize({10, 10}).SetPosition(AlongSlice(kRadius * 0.8f));
        // Label and icon lie across the slice and turn half round whenever
        // the wheel would show them upside down.
        const float tilt = -180.0f / kSlices;
        auto& labelText = EconomyStyle::Label(slice, "Label", 50, {Color::White(), Color::White()});
        labelText.bold = true;
        auto& label = labelText.element();
        label.SetAnchor({0.5f, 0.5f}).SetSize({170, 70}).SetPosition(AlongSlice(kRadius * 0.55f));
        label.localEulerAngles = {0, 0, tilt};
        label.AddComponent<KeepUpright>();
        auto& icon = GiftIcon(slice, look.kind, 76, {Color::White(), Color::White()});
        icon.SetAnchor({0.5f, 0.5f}).SetSize({90, 90}).SetPosition(AlongSlice(kRadius * 0.8f));
        icon.localEulerAngles = {0, 0, tilt};
        icon.AddComponent<KeepUpright>();
        auto& gift = AddSlice(slice, look.kind);
        gift.amount = look.amount;
        gift.label = &labelText;
        gift.dissolve = &slice.AddComponent<Controller::DissolveLayerControl>();
        if (auto* noAds = dynamic_cast<Controller::NoAdsGiftSlice*>(&gift)) noAds->_abilityText = &labelText;
        if (auto* booster = dynamic_cast<Controller::BoosterGiftSlice*>(&gift)) {
            const int which = look.kind == Kind::Bulb ? 0 : look.kind == Kind::Eraser ? 1 : 2;
            booster->indicator = counts[which];
            booster->GivenGiftTarget = targets[which];
            const Kind kind = look.kind;
            booster->giftTemplate = [kind](Element& parent) -> Controller::GivenGiftMovement& {
                auto& e = parent.AddChild("GivenGift");
                e.SetActive(false);
                e.SetAnchor({0.5f, 0.5f}).SetSize({120, 120});
                GiftIcon(e, kind, 100, {Color::White(), Color::White()}).Stretch();
                return e.AddComponent<Controller::GivenGiftMovement>();
            };
            out.boosterSlices[which] = booster;
        }
        gift.Create();
        wheel.slices.push_back(&gift);
    }
    for (int i = 0; i < kSlices; ++i) {
        auto& border = bordersParent.AddChild("Border_" + std::to_string(i));
        border.AddComponent<platform::Image>(Color(1, 1, 1, 0.85f), Sprite::Rounded("wheel-border", 6)).raycastTarget = false;
    }
    creator.LayOut();
    // Borders are thin lines: the layout's 50-unit band is the hit area.
    for (size_t i = 0; i < bordersParent.childCount(); ++i) bordersParent.child(i)->sizeDelta.y = 10;
    Circle(area, "Hub", 130, Color::FromHex("#2A2E36"));
    EconomyStyle::Icon(area, "HubStar", 0xE838, 80, EconomyStyle::Gold()).element().SetAnchor({0.5f, 0.5f}).SetSize({100, 100});
    auto& arrowElement = area.AddChild("Arrow");
    arrowElement.SetAnchor({0.5f, 0.5f}).SetSize({150, 150}).SetPosition({0, kRadius + 10});
    auto& arrow = EconomyStyle::Icon(arrowElement, "Glyph", 0xE5C5, 190, {Color::FromHex("#FF6369"), Color::FromHex("#FF6369")});
    arrow.element().Stretch();
    wheel.arrow = &arrowElement;

    // The spin button, with the video mark when the next spin needs a video.
    Element* videoIcon = nullptr;
    platform::Text* spinLabel = nullptr;
    auto& spinButton = EconomyStyle::VideoButton(root, "SpinButton", {600, 140}, "", &spinLabel, &videoIcon);
    wheel.spinButtonLabel = spinLabel;
    spinButton.element().SetAnchor({0.5f, 0}).SetPosition({0, 360});
    wheel.spinButtonVideoIcon = videoIcon;
    auto* wheelPtr = &wheel;
    spinButton.AddListener([wheelPtr] { wheelPtr->Spin(); });
    wheel.hideRewardedButtons = [] {
        if (auto* c = Controller::RewardedButtonController::instance) c->HideButton();
    };

    // The daily invitation: the main page's wheel button carries a mark while the offer stands.
    auto& indicators = managers.AddComponent<Controller::SpinWheelHeaderIndicators>();
    indicators.spinWheelMechanics = &wheel;
    if (auto* manager = managers.GetComponent<Manager::SpinWheelManager>())
        manager->spinWheelHeaderIndicator = &indicators;
    auto& events = root.AddComponent<SpinWheelPageEvents>();
    events.indicators = &indicators;
    events.wheel = &wheel;
    auto* eventsPtr = &events;
    page.page->openCallback.push_back([eventsPtr] { eventsPtr->Opened(); });
    return out;
}

}  // namespace Scripts::Builder

#include "shell/friends/FriendScreens.h"
#include "shell/friends/ShareSheetBuilder.h"

#include "online/ChallengeFrinedAnimaton.h"
#include "online/PasstoAFrinedAnimaton.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "shell/howtoplay/HowToPlayStyle.h"
#include "ui/ThemeCatalog.h"

namespace Scripts::Builder {

using platform::Element;
using Style = HowToPlayStyle;
using Theme::ThemeCatalog;

namespace {
constexpr float kPanelWidth = 820;
constexpr float kPanelHeight = 440;
constexpr char32_t kPhoneGlyph = 0xE32C;  // smartphone

const ThemeCatalog::Pair kOnAccent{ThemeCatalog::PageBackground().dark, ThemeCatalog::PanelBackground().light};
// The swords' hilts: the present-letter gold in both themes.
const ThemeCatalog::Pair kHilt{platform::Color::FromHex("#f5cc7f"), platform::Color::FromHex("#f5cc7f")};

// The challenge banner's wipes rest at half their width: the middle half of
// the banner is what shows while the swords cross.
constexpr float kWipeRestScale = 0.5f;
constexpr float kTitlePadding = 24;

// The banner's body: hidden above the top edge (pivot at its bottom). Its
// title takes up to two lines in `titleSize`, shrinking to fit.
Element& Body(Element& root, const char* titleKey, float titleY, platform::Vector2 titleSize) {
    auto& panel = root.AddChild("Panel");
    panel.SetAnchor({0.5f, 1}).SetPivot({0.5f, 0}).SetSize({kPanelWidth, kPanelHeight});
    Style::Panel(panel, ThemeCatalog::Accent(), Style::kPanelRadius);
    auto& title = Style::Label(panel, "Title", 76, kOnAccent, titleKey);
    title.bold = true;
    title.autoSize = true;
    title.maxLines = 2;
    title.minFontSize = 36;
    title.element().SetAnchor({0.5f, 0.5f}).SetSize(titleSize).SetPosition({0, titleY});
    // Masks and props over the texts, clipped to the banner.
    auto& clip = panel.AddChild("Clip");
    clip.Stretch();
    clip.AddComponent<platform::Mask>();
    return panel;
}

// A sword lying across the banner: blade, guard and grip.
Element& Sword(Element& parent, const char* name, float angle) {
    auto& sword = parent.AddChild(name);
    sword.SetAnchor({0.5f, 0.5f}).SetSize({520, 60});
    auto& blade = sword.AddChild("Blade");
    blade.SetAnchor({0.5f, 0.5f}).SetSize({380, 34}).SetPosition({60, 0});
    Style::Panel(blade, ThemeCatalog::PanelBackground(), 17);
    auto& guard = sword.AddChild("Guard");
    guard.SetAnchor({0.5f, 0.5f}).SetSize({26, 110}).SetPosition({-140, 0});
    Style::Panel(guard, kHilt, 13);
    auto& grip = sword.AddChild("Grip");
    grip.SetAnchor({0.5f, 0.5f}).SetSize({110, 30}).SetPosition({-205, 0});
    Style::Panel(grip, kHilt, 15);
    sword.localEulerAngles = {0, 0, angle};
    return sword;
}

// A half of the banner in its own colour that wipes away towards its edge.
Element& Wipe(Element& parent, const char* name, float pivotX, float anchorX, float width) {
    auto& mask = parent.AddChild(name);
    mask.SetAnchors({anchorX, 0}, {anchorX, 1}).SetPivot({pivotX, 0.5f}).SetSize({width, 0});
    Style::Panel(mask, ThemeCatalog::PrimaryText(), 0);
    return mask;
}
}  // namespace

void FriendScreens::BuildOverlays(Element& canvas) {
    {
        auto& root = canvas.AddChild("ChallengeBanner");
        root.Stretch();
        auto& banner = root.AddComponent<Controller::ChallengeFrinedAnimaton>();
        // The title and the language stay inside the middle the wipes leave.
        const float shown = kPanelWidth * (1 - kWipeRestScale) - 2 * kTitlePadding;
        auto& panel = Body(root, "challenge_a_friend_button_label", 60, {shown, 190});
        auto& language = Style::Label(panel, "Language", 56, kOnAccent);
        language.autoSize = true;
        language.element().SetAnchor({0.5f, 0.5f}).SetSize({shown, 90}).SetPosition({0, -105});
        banner.languageLabelText = &language;
        auto& clip = *panel.Find("Clip");
        banner.MaskLeft = &Wipe(clip, "MaskLeft", 0, 0, kPanelWidth / 2);
        banner.MaskRight = &Wipe(clip, "MaskRight", 1, 1, kPanelWidth / 2);
        banner.swordLeft = &Sword(clip, "SwordLeft", -35);
        banner.swordRight = &Sword(clip, "SwordRight", 215);
        banner.Panel = &panel;
        banner.Init();
    }
    {
        auto& root = canvas.AddChild("PassBanner");
        root.Stretch();
        auto& banner = root.AddComponent<Controller::PasstoAFrinedAnimaton>();
        auto& panel = Body(root, "pass_to_friend_button_label", 0, {kPanelWidth - 2 * kTitlePadding - 32, 260});
        auto& clip = *panel.Find("Clip");
        banner.Mask = &Wipe(clip, "Mask", 1, 1, kPanelWidth);
        auto& phone = clip.AddChild("Phone");
        phone.SetAnchor({0.5f, 0.5f}).SetSize({260, 360});
        auto& icon = phone.AddComponent<platform::Text>(platform::Utf::FromCodePoint(kPhoneGlyph), 300,
                                                        platform::Color::FromHex("#f5cc7f"));
        icon.iconFont = "MaterialIcons";
        banner.Phone = &phone;
        banner.Panel = &panel;
        banner.Init();
    }
    ShareSheetBuilder::Build(canvas);
}

}  // namespace Scripts::Builder

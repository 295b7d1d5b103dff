#include "shell/settings/SettingsPopupBuilder.h"

#include <string>
#include <vector>

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/Utf.h"
#include "platform/services/LocalNotifications.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/settings/SettingsManager.h"
#include "shell/settings/SettingsPanel.h"
#include "shell/settings/Toggle.h"
#include "ui/AccessibleName.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeManager.h"
#include "ui/ThemeTextController.h"
#include "ui/pelmoui/PelmoPopupChild.h"

namespace Scripts::Builder {

using platform::Color;
using platform::Element;
using platform::Sprite;
using Theme::ThemeCatalog;

namespace {
constexpr const char* kId = "Settings";
constexpr float kRowWidth = 780;
constexpr float kRowHeight = 120;
constexpr float kToggleWidth = 170, kToggleHeight = 90, kKnob = 72;
constexpr float kSwitchSeconds = 0.2f;

platform::Text& Icon(Element& parent, char32_t glyph, float size, ThemeCatalog::Pair colours) {
    auto& t = parent.AddComponent<platform::Text>(platform::Utf::FromCodePoint(glyph), size, colours.light);
    t.iconFont = "MaterialIcons";
    parent.AddComponent<Theme::ThemeTextController>(colours.list());
    return t;
}

platform::Text& Label(Element& parent, const char* key, float size, ThemeCatalog::Pair colours) {
    auto& t = parent.AddComponent<platform::Text>("", size, colours.light);
    t.alignment = platform::Text::Align::Left;
    t.autoSize = true;
    parent.AddComponent<Theme::ThemeTextController>(colours.list());
    parent.AddComponent<Manager::LocalizedText>(key);
    return t;
}

// A row with an icon and a label on the left; `y` is the row's centre from the panel's top.
Element& Row(Element& panel, const std::string& name, char32_t glyph, const char* key, float y) {
    auto& row = panel.AddChild(name);
    row.SetAnchor({0.5f, 1}).SetSize({kRowWidth, kRowHeight}).SetPosition({0, -y});
    auto& icon = row.AddChild("Icon");
    icon.SetAnchor({0, 0.5f}).SetSize({80, 80}).SetPosition({40, 0});
    Icon(icon, glyph, 64, ThemeCatalog::PrimaryText());
    auto& label = row.AddChild("Label");
    label.SetAnchors({0, 0}, {1, 1}).SetPivot({0, 0.5f}).SetSize({-(110 + kToggleWidth + 30), 0}).SetPosition({110, 0});
    Label(label, key, 48, ThemeCatalog::PrimaryText());
    return row;
}

// The switch at the right end of a row: the track, the knob and its two
// places. Light and dark colours per theme (index 0 dark, 1 light).
Key::Toggle& Switch(Element& row, const char* key) {
    auto& e = row.AddChild("Toggle");
    e.AddComponent<Manager::AccessibleName>(key);  // read with the switch's state
    e.SetAnchor({1, 0.5f}).SetPivot({1, 0.5f}).SetSize({kToggleWidth, kToggleHeight}).SetPosition({0, 0});
    auto& track = e.AddComponent<platform::Image>(Color::FromHex("#c9ccd1"), Sprite::Rounded("toggle_track", kToggleHeight / 2));
    auto& button = e.AddComponent<platform::Button>();
    const float travel = (kToggleWidth - kToggleHeight) / 2;
    auto& off = e.AddChild("FalsePos");
    off.SetPosition({-travel, 0});
    auto& on = e.AddChild("TruePos");
    on.SetPosition({travel, 0});
    auto& knob = e.AddChild("Knob");
    knob.SetSize({kKnob, kKnob}).SetPosition({-travel, 0});
    auto& circle = knob.AddComponent<platform::Image>(Color::White(), Sprite::Circle("toggle_knob"));
    circle.raycastTarget = false;

    auto& toggle = e.AddComponent<Key::Toggle>();
    toggle._background = &track;
    toggle.circle = &circle;
    toggle.falsePos = &off;
    toggle.truePos = &on;
    toggle._button = &button;
    toggle.animTime1 = kSwitchSeconds;
    const auto accent = ThemeCatalog::Accent();
    toggle.trueBackgroundColors = {accent.dark, accent.light};
    toggle.falseBackgroundColors = {Color::FromHex("#4a4d52"), Color::FromHex("#c9ccd1")};
    toggle.trueButtonColors = {Color::FromHex("#1f2125"), Color::White()};
    toggle.falseButtonColors = {Color::FromHex("#9a9ea5"), Color::White()};
    // The knob's picture: a filled disc when on, a ring-marked disc when off.
    toggle.trueImages = {Sprite::Circle("toggle_knob_on"), Sprite::Circle("toggle_knob_on")};
    toggle.falseImages = {Sprite::Circle("toggle_knob_off"), Sprite::Circle("toggle_knob_off")};
    toggle.UpdateColor();
    return toggle;
}

// A small centred line under a row, `y` units below the panel's top.
platform::Text& Note(Element& panel, const char* name, const char* key, float y) {
    auto& e = panel.AddChild(name);
    e.SetAnchor({0.5f, 1}).SetSize({kRowWidth, 44}).SetPosition({0, -y});
    auto& text = Label(e, key, 30, ThemeCatalog::SecondaryText());
    text.alignment = platform::Text::Align::Center;
    return text;
}

// A wide button with an icon and a label.
platform::Button& WideButton(Element& panel, const std::string& name, char32_t glyph, const char* key, float y) {
    auto& e = panel.AddChild(name);
    e.SetAnchor({0.5f, 1}).SetSize({kRowWidth, kRowHeight}).SetPosition({0, -y});
    e.AddComponent<platform::Image>(ThemeCatalog::HeaderButton().light, Sprite::Rounded("settings_button", 36));
    e.AddComponent<Theme::ThemeImageController>(ThemeCatalog::HeaderButton().list());
    auto& icon = e.AddChild("Icon");
    icon.SetAnchor({0, 0.5f}).SetSize({80, 80}).SetPosition({70, 0});
    Icon(icon, glyph, 60, ThemeCatalog::PrimaryText());
    auto& label = e.AddChild("Label");
    label.SetAnchors({0, 0}, {1, 1}).SetPivot({0, 0.5f}).SetSize({-150, 0}).SetPosition({130, 0});
    Label(label, key, 46, ThemeCatalog::PrimaryText());
    return e.AddComponent<platform::Button>();
}

// A round share button under the share row's label.
platform::Button& RoundButton(Element& parent, const std::string& name, char32_t glyph, float x) {
    auto& e = parent.AddChild(name);
    e.SetAnchor({0.5f, 0.5f}).SetSize({130, 130}).SetPosition({x, 0});
    e.AddComponent<platform::Image>(ThemeCatalog::Accent().light, Sprite::Circle(name));
    e.AddComponent<Theme::ThemeImageController>(ThemeCatalog::Accent().list());
    auto& icon = e.AddChild("Icon");
    icon.Stretch();
    const ThemeCatalog::Pair onAccent{ThemeCatalog::PageBackground().dark, Color::White()};
    Icon(icon, glyph, 64, onAccent);
    return e.AddComponent<platform::Button>();
}
}  // namespace

PlaceholderScreenBuilder::Popup SettingsPopupBuilder::Build(Element& parent) {
    auto out = PlaceholderScreenBuilder::BuildPopup(parent, kId, "settings_title");
    Element& panel = *out.root->Find("Panel");
    panel.SetSize({920, 1600});
    out.title->element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-260, 110}).SetPosition({0, -45});

    auto& manager = out.root->AddComponent<Manager::SettingsManager>();
    auto& theme = Row(panel, "ThemeRow", 0xE51C, "settings_dark_mode", 220);
    manager.themeToggle = &Switch(theme, "settings_dark_mode");
    auto& notifications = Row(panel, "NotificationRow", 0xE7F4, "settings_notifications", 340);
    manager.notiToggle = &Switch(notifications, "settings_notifications");
    // Where reminders cannot be scheduled (a browser), the row says so.
    Note(panel, "NotificationsUnavailable", "settings_notifications_browser", 402)
        .element()
        .SetActive(!platform::LocalNotifications::Current().CanSchedule());
    auto& contrast = Row(panel, "HighContrastRow", 0xE3AB, "settings_high_contrast", 460);
    manager.highContrastToggle = &Switch(contrast, "settings_high_contrast");
    auto& hard = Row(panel, "HardModeRow", 0xE3E7, "settings_hard_mode", 580);
    manager.hardModeToggle = &Switch(hard, "settings_hard_mode");
    // Under the hard-mode row while a level is under way, when the switch is locked.
    manager.hardModeLockedText = &Note(panel, "HardModeLocked", "settings_hard_mode_locked", 658);
    manager.hardModeLockedText->element().SetActive(false);
    auto& motion = Row(panel, "ReducedMotionRow", 0xE8F4, "settings_reduced_motion", 745);
    manager.reducedMotionToggle = &Switch(motion, "settings_reduced_motion");

    auto& panelController = out.root->AddComponent<Controller::SettingsPanel>();
    auto& rules = WideButton(panel, "HowToPlayButton", 0xE887, "how_to_play_title", 910);
    auto* p = &panelController;
    rules.AddListener([p] { p->OpenHowtoPlayPopup(); });
    auto& mail = WideButton(panel, "MailButton", 0xE158, "settings_contact", 1050);
    auto* m = &manager;
    mail.AddListener([m] { m->SendMail(); });

    auto& shareLabel = panel.AddChild("ShareLabel");
    shareLabel.SetAnchor({0.5f, 1}).SetSize({kRowWidth, 80}).SetPosition({0, -1170});
    Label(shareLabel, "settings_share", 44, ThemeCatalog::SecondaryText()).alignment =
        platform::Text::Align::Center;
    auto& shares = panel.AddChild("ShareButtons");
    shares.SetAnchor({0.5f, 1}).SetSize({kRowWidth, 140}).SetPosition({0, -1290});
    manager.OtherShareButton = &RoundButton(shares, "OtherShareButton", 0xE80D, -90);
    manager.OtherShareButton->element().AddComponent<Manager::AccessibleName>("settings_share");
    manager.WhatsappShareButton = &RoundButton(shares, "WhatsappShareButton", 0xE0B7, 90);
    manager.WhatsappShareButton->element().accessibilityLabel = "WhatsApp";

    manager.TwitterShareButton = &WideButton(panel, "SocialButton", 0xE80B, "settings_follow", 1450);

    // The switches follow a theme change in their own state's colours.
    if (auto* themes = parent.scene().FindFirst<Theme::ThemeManager>()) {
        std::vector<Key::Toggle*> toggles{manager.themeToggle, manager.notiToggle, manager.highContrastToggle,
                                          manager.hardModeToggle, manager.reducedMotionToggle};
        themes->switchRecolourers.push_back([toggles] {
            for (auto* toggle : toggles) toggle->UpdateColor();
        });
    }
    return out;
}

}  // namespace Scripts::Builder

#include "shell/leaderboard/LeaderboardButtonBuilder.h"

#include "online/LeaderboardController.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/leaderboard/LeaderboardStyle.h"
#include "ui/LocalizedText.h"

namespace Scripts::Builder {

using platform::Color;
using platform::Sprite;
using Style = LeaderboardStyle;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kLockGlyph = 0xE897;  // lock
}

void LeaderboardButtonBuilder::Attach(platform::Element& mainPage, platform::Button& button) {
    auto& controller = mainPage.AddComponent<Controller::LeaderboardController>();
    controller.leaderBoardButton = &button;
    // Gold, silver and bronze.
    controller.ranks = {Sprite::Circle("medal_gold", Color::FromHex("#F2B632")),
                        Sprite::Circle("medal_silver", Color::FromHex("#A9B4C2")),
                        Sprite::Circle("medal_bronze", Color::FromHex("#CD8450"))};

    auto& lock = button.element().AddChild("Lock");
    lock.SetAnchor({1, 1}).SetSize({64, 64}).SetPosition({-14, -14});
    Style::Themed(lock, ThemeCatalog::Accent(), Sprite::Circle("leaderboard_lock"));
    lock.GetComponent<platform::Image>()->raycastTarget = false;
    auto& glyph = lock.AddChild("Icon");
    glyph.Stretch();
    Style::ThemedText(glyph, platform::Utf::FromCodePoint(kLockGlyph), 40, Style::OnAccent()).iconFont =
        "MaterialIcons";
    controller.lockedImage = &lock;

    // The bubble above the button row, hidden by its scale.
    const auto at = button.element().anchoredPosition;
    auto& bubble = mainPage.AddChild("LevelBubble");
    bubble.SetAnchor({0.5f, 0.5f}).SetPivot({0.5f, 0}).SetSize({760, 120}).SetPosition({at.x, at.y + 110});
    Style::Themed(bubble, ThemeCatalog::PrimaryText(), Sprite::Rounded("leaderboard_bubble", 40));
    bubble.GetComponent<platform::Image>()->raycastTarget = false;
    auto& text = bubble.AddChild("Text");
    text.Stretch(30, 30, 0, 0);
    auto& label = Style::ThemedText(text, "", 40, {ThemeCatalog::PageBackground().dark, ThemeCatalog::PanelBackground().light});
    label.autoSize = true;
    label.minFontSize = 24;
    controller.bubbleText = &text.AddComponent<Manager::LocalizedText>("leaderboard_locked");
    bubble.localScale = {0, 0, 0};
    controller.LevelBubble = &bubble;
}

}  // namespace Scripts::Builder

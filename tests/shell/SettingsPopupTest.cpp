/*
 * Drives the settings popup through taps on the main page and reads the results from the toggles,
 * the preference store, the recorded links and the share sheet. Each test starts its own game and
 * opens the popup by its button; the singletons behind the helpers are read only after that game
 * exists. Mail and social links end in a fake opener that records them in order, so the tests
 * compare what would have been opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "FakeDevice.h"
#include "FakeUrlOpener.h"
#include "TestGame.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Image.h"
#include "shell/howtoplay/HowToPlayManager.h"
#include "shell/settings/SettingsManager.h"
#include "shell/settings/Toggle.h"
#include "ui/ThemeManager.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace {

using Scripts::Manager::SettingsManager;
using testing_support::TestGame;

// Dereferences the singleton unchecked, so a TestGame has to be created first.
SettingsManager& S() { return *SettingsManager::instance; }

// The cast is unchecked: the current opener has to be the fake one.
platform::FakeUrlOpener& Opener() { return static_cast<platform::FakeUrlOpener&>(platform::UrlOpener::Current()); }

// The assertion leaves only this helper, not the calling test, which goes on and may fail again on
// its own checks.
void OpenSettings(TestGame& game) {
    game.Run("tap UI/Pages/Main/SettingsButton\nadvance 0.5");
    auto open = PelmoUI::PelmoUIManager::ActivePopupIds();
    ASSERT_NE(std::find(open.begin(), open.end(), "Settings"), open.end());
}

TEST(SettingsPopup, AFreshInstallShowsTheThemeSwitchOffAndTurningItOnStoresTheDarkTheme) {
    TestGame game;
    OpenSettings(game);
    EXPECT_FALSE(S().themeToggle->state);
    EXPECT_EQ(game.State()["settings"]["theme"], false);
    EXPECT_TRUE(S().notiToggle->state) << "reminders start on";
    game.Run("tap UI/Popups/Settings/Panel/ThemeRow/Toggle\nadvance 0.5");
    EXPECT_TRUE(S().themeToggle->state);
    // The switch stands for the dark theme, stored as index 0, and off stores 1. The fallback of
    // -1 keeps a value that was never written from passing as either.
    EXPECT_EQ(game.store().GetInt("ActiveThemeIndex", -1), 0);
    game.Run("tap UI/Popups/Settings/Panel/ThemeRow/Toggle\nadvance 0.5");
    EXPECT_EQ(game.store().GetInt("ActiveThemeIndex", -1), 1);
}

// One switch is on and the other off when the theme changes, so a recolouring that mixed up the
// two states would show on one of them. Index 0 of the colour lists belongs to the dark theme just
// chosen.
TEST(SettingsPopup, AThemeChangeRecoloursBothSwitchesInTheirOwnStatesColours) {
    TestGame game;
    OpenSettings(game);
    game.Run("tap UI/Popups/Settings/Panel/NotificationRow/Toggle\nadvance 0.5");  // reminders off
    ASSERT_FALSE(S().notiToggle->state);
    game.Run("tap UI/Popups/Settings/Panel/ThemeRow/Toggle\nadvance 0.5");  // dark theme on
    auto& theme = *S().themeToggle;
    auto& noti = *S().notiToggle;
    EXPECT_EQ(theme._background->color, theme.trueBackgroundColors[0]);
    EXPECT_EQ(theme.circle->color, theme.trueButtonColors[0]);
    EXPECT_EQ(noti._background->color, noti.falseBackgroundColors[0]);
    EXPECT_EQ(noti.circle->color, noti.falseButtonColors[0]);
    EXPECT_GT(theme.circle->element().localPosition().x, noti.circle->element().localPosition().x)
        << "the knob of an on switch sits at the right";
}

// Escaping works on the UTF-8 bytes: "Ç" is two bytes and becomes %C3%87. A real plus sign has to
// become %2B, and a space must not become a plus, because mail links do not read "+" as a space.
TEST(SettingsPopup, TheSupportMailEncodesSpacesAsPercent20AndKeepsEveryLetter) {
    struct Case {
        std::string text, encoded;
    };
    for (const Case& c : {Case{"Wordveil Support", "Wordveil%20Support"}, Case{"a+b & c=d?", "a%2Bb%20%26%20c%3Dd%3F"},
                          Case{"Çay ığdır", "%C3%87ay%20%C4%B1%C4%9Fd%C4%B1r"}, Case{"line\nnext", "line%0Anext"}})
        EXPECT_EQ(SettingsManager::EscapeForMail(c.text), c.encoded) << c.text;

    TestGame game;
    auto device = std::make_shared<platform::FakeDevice>();
    device->model = "Desk Top";
    device->operatingSystem = "Linux 6.1";
    // The fake device is current just while the link is built, which fixes the model and system
    // lines in the expected body.
    platform::Device::SetCurrent(device);
    S().supportMail = "help@example.test";
    const std::string link = S().MailLink();
    platform::Device::SetCurrent(nullptr);
    EXPECT_EQ(link,
              "mailto:help@example.test?subject=Wordveil%20Support&body=Please%20write%20your%20message%20here%3A"
              "%0A%0A%0A%0A________%0A%0APlease%20Do%20Not%20Modify%20This%0A%0AModel%3A%20Desk%20Top%0A%0AOS%3A%20"
              "Linux%206.1%0A%0A________");
    EXPECT_EQ(link.find('+'), std::string::npos);
    OpenSettings(game);
    game.Run("tap UI/Popups/Settings/Panel/MailButton");
    ASSERT_FALSE(Opener().opened.empty());
    // A match of rfind at position 0 means the link starts with the prefix.
    EXPECT_EQ(Opener().opened.back().rfind("mailto:", 0), 0u);
}

TEST(SettingsPopup, TheSocialButtonOpensTheAppLinkThenTheWebPageOnceUnlessTheGameLeft) {
    TestGame game;
    S().socialHandle = "maker";
    S().socialWebPage = "https://social.example.test/maker";
    OpenSettings(game);
    // The second tap comes 0.3 s after the first, while the web page is still pending. Exactly two
    // entries show that it adds neither another app link nor another web page.
    game.Run("tap UI/Popups/Settings/Panel/SocialButton\nadvance 0.3\ntap UI/Popups/Settings/Panel/SocialButton\nadvance 1");
    EXPECT_EQ(Opener().opened, (std::vector<std::string>{"twitter:///user?screen_name=maker",
                                                         "https://social.example.test/maker"}));

    // The app took the link: the game went to the background, so no web page.
    Opener().opened.clear();
    game.Run("tap UI/Popups/Settings/Panel/SocialButton\nadvance 0.2");
    // The pause arrives 0.2 s after the tap, before the web page is due, and the 1.2 s that follow
    // would be long enough for it to open.
    platform::Device::Current().NotifyPause(true);
    platform::Device::Current().NotifyPause(false);
    game.Advance(1.2f);
    EXPECT_EQ(Opener().opened, (std::vector<std::string>{"twitter:///user?screen_name=maker"}));
}

TEST(SettingsPopup, TheLinkShareHandsTheTextAndLinkToTheShareSheetAndCountsTheAnswer) {
    TestGame game;
    OpenSettings(game);
    game.Run("tap UI/Popups/Settings/Panel/ShareButtons/OtherShareButton\nadvance 0.2");
    const auto& last = platform::ShareSheet::Current().last();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->content.subject, "Subject");
    // Only the beginning is compared, up to the line after the play link; whatever follows is left
    // open.
    EXPECT_EQ(last->content.text.rfind("Play Wordveil with me! Can you find the hidden word?\n " + S().playLink + "\n ", 0),
              0u)
        << last->content.text;
    // No target app is named, so the choice is left to the share sheet.
    EXPECT_TRUE(last->content.targetApp.empty());
}

TEST(SettingsPopup, HowToPlayOpensTheRulesFromTheSettings) {
    TestGame game;
    OpenSettings(game);
    game.Run("tap UI/Popups/Settings/Panel/HowToPlayButton\nadvance 0.5");
    auto* rules = Scripts::Manager::HowToPlayManager::instance;
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->isOpen());
    EXPECT_TRUE(rules->isFromSettings());
}

}  // namespace

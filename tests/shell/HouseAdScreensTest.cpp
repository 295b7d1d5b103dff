// The house ads' screens in the game.
#include <gtest/gtest.h>

#include "TestGame.h"
#include "core/Languages.h"
#include "platform/Element.h"
#include "platform/ui/Text.h"
#include "shell/ads/HouseAdScreens.h"

using testing_support::TestGame;

namespace {

// A banner shown before a change of language speaks the new one at once,
// not only from the next ad on.
TEST(HouseAdScreens, AShownBannerFollowsAChangeOfLanguage) {
    TestGame game;
    game.Advance(1);
    auto* screens = game.scene().FindFirst<Scripts::Builder::HouseAdScreens>();
    ASSERT_NE(screens, nullptr);
    screens->ShowBanner("spinwheel");
    auto* title = game.scene().root().Find("UI/Ads/Banner/Strip/Creative/Title")->GetComponent<platform::Text>();
    const std::string english = title->text;
    game.Run("lang de\nadvance 1");
    EXPECT_EQ(title->text, Scripts::Util::Languages::Text("house_ad_spin_title"));
    EXPECT_NE(title->text, english);
    // A hidden banner is filled when it next shows.
    screens->HideBanner();
    game.Run("lang en\nadvance 1");
    EXPECT_NE(title->text, english);
    screens->ShowBanner("spinwheel");
    EXPECT_EQ(title->text, english);
}

// While the banner shows, what a player must reach stays above it: a
// page's button, a popup's panel and the welcome page's button; the popups'
// dimming still spans the screen's width.
TEST(HouseAdScreens, TheBannerCoversNoPageOrPopupButton) {
    TestGame game;
    game.Advance(1);
    auto* screens = game.scene().FindFirst<Scripts::Builder::HouseAdScreens>();
    ASSERT_NE(screens, nullptr);
    screens->ShowBanner("spinwheel");
    auto& root = game.scene().root();
    const float bannerTop = root.Find("UI/Ads/Banner")->GetWorldCorners()[1].y;
    for (const char* path : {"UI/Pages/Main/PlayButton", "UI/Popups/TutorialStart/Panel/ContinueButton",
                             "UI/HowToPlayWelcome/PlayButton"}) {
        SCOPED_TRACE(path);
        platform::Element* element = root.Find(path);
        ASSERT_NE(element, nullptr);
        EXPECT_GE(element->GetWorldCorners()[0].y, bannerTop - 0.5f);
    }
    auto canvas = root.Find("UI")->GetWorldCorners();
    auto popups = root.Find("UI/Popups")->GetWorldCorners();
    EXPECT_FLOAT_EQ(popups[0].x, canvas[0].x);
    EXPECT_FLOAT_EQ(popups[3].x, canvas[3].x);
    // Hidden again, the popups take the whole screen back.
    screens->HideBanner();
    EXPECT_FLOAT_EQ(root.Find("UI/Popups")->GetWorldCorners()[0].y, canvas[0].y);
}

// Every text of the house ads is the current language's and follows a change
// of language at once, on the banner and on an open full-screen ad alike:
// title, line, button, the "Ad" tag and the rewarded ad's countdown.
TEST(HouseAdScreens, EveryHouseAdTextFollowsAChangeOfLanguageAtOnce) {
    struct Case { const char* language; const char* creative; const char* titleKey; const char* bodyKey; };
    const Case cases[] = {
        {"tr", "challenge", "house_ad_challenge_title", "house_ad_challenge_body"},
        {"es", "language", "house_ad_language_title", "house_ad_language_body"},
        {"de", "spinwheel", "house_ad_spin_title", "house_ad_spin_body"},
        {"fr", "challenge", "house_ad_challenge_title", "house_ad_challenge_body"},
        {"it", "language", "house_ad_language_title", "house_ad_language_body"},
        {"pt", "spinwheel", "house_ad_spin_title", "house_ad_spin_body"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TestGame game;
        game.Advance(1);
        auto* screens = game.scene().FindFirst<Scripts::Builder::HouseAdScreens>();
        ASSERT_NE(screens, nullptr);
        screens->ShowBanner(c.creative);
        screens->OpenFullScreen(platform::HouseAdView::FullScreen::Rewarded, c.creative, {}, {});
        screens->SetSecondsLeft(12);
        auto text = [&game](const std::string& path) {
            return game.scene().root().Find("UI/Ads/" + path)->GetComponent<platform::Text>()->text;
        };
        struct Shown { std::string path, key; };
        const Shown shown[] = {
            {"Banner/Strip/Creative/Title", c.titleKey},  {"Banner/Strip/Creative/Body", c.bodyKey},
            {"Banner/AdTag/Label", "ad_label"},           {"Rewarded/Creative/Title", c.titleKey},
            {"Rewarded/Creative/Body", c.bodyKey},        {"Rewarded/Creative/PlayButton/Label", "house_ad_play"},
            {"Rewarded/AdTag/Label", "ad_label"},
        };
        std::vector<std::string> english;
        for (const auto& s : shown) english.push_back(text(s.path));
        const std::string englishCount = text("Rewarded/Countdown/Text");
        game.Run(std::string("lang ") + c.language + "\nadvance 1");
        for (size_t i = 0; i < std::size(shown); ++i) {
            SCOPED_TRACE(shown[i].path);
            EXPECT_EQ(text(shown[i].path), Scripts::Util::Languages::Text(shown[i].key));
            EXPECT_FALSE(text(shown[i].path).empty());
            EXPECT_NE(text(shown[i].path), english[i]);
        }
        std::string count = Scripts::Util::Languages::Text("house_ad_reward_in");
        count.replace(count.find("{0}"), 3, "12");
        EXPECT_EQ(text("Rewarded/Countdown/Text"), count);
        EXPECT_NE(count, englishCount);
    }
}

}  // namespace

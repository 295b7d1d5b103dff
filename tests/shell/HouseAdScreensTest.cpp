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

}  // namespace

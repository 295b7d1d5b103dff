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

}  // namespace

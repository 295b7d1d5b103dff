// Keyboard-only play: Tab order over the buttons a click could reach, the
// press of the focused one, and the ring that shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGame.h"
#include "platform/Element.h"
#include "platform/Scene.h"
#include "ui/PlayerOptions.h"

using testing_support::TestGame;

namespace {
std::string Focus(TestGame& game) {
    auto s = game.State();
    return s["focus"].is_null() ? "" : s["focus"].get<std::string>();
}

std::string Next(TestGame& game, const char* how = "next") {
    game.Run(std::string("focus ") + how + "\nadvance 0.05");
    return Focus(game);
}
}  // namespace

TEST(KeyboardFocus, TabGoesThroughTheMainPageInReadingOrderAndWraps) {
    TestGame game;
    game.Advance(3.5f);
    EXPECT_EQ(Focus(game), "");  // nothing has focus until the first Tab
    std::vector<std::string> order;
    for (int i = 0; i < 30; ++i) {
        const std::string at = Next(game);
        if (!order.empty() && at == order.front()) break;
        order.push_back(at);
    }
    ASSERT_GE(order.size(), 8u);
    const std::vector<std::string> first{"UI/Pages/Main/PlayButton", "UI/Pages/Main/ChallengeButton",
                                         "UI/Pages/Main/PassToFriendButton", "UI/Pages/Main/StatisticsButton"};
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4), first);
    // Shift+Tab from the first goes round to the last.
    EXPECT_EQ(Next(game, "prev"), order.back());
    EXPECT_EQ(Next(game, "next"), order.front());
    // The ring is drawn around the focused button.
    auto* ring = game.scene().root().Find("UI/FocusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeInHierarchy());
    auto* play = game.scene().root().Find("UI/Pages/Main/PlayButton");
    const auto r = ring->GetWorldCorners(), p = play->GetWorldCorners();
    EXPECT_LT(r[0].x, p[0].x);
    EXPECT_LT(r[0].y, p[0].y);
    EXPECT_GT(r[2].x, p[2].x);
    EXPECT_GT(r[2].y, p[2].y);
    game.Run("focus clear\nadvance 0.05");
    EXPECT_FALSE(ring->activeSelf());
}

TEST(KeyboardFocus, AnOpenPopupHoldsTheFocusAndEnterPressesTheFocusedButton) {
    TestGame game;
    game.Advance(3.5f);
    std::string at;
    for (int i = 0; i < 30 && at != "UI/Pages/Main/SettingsButton"; ++i) at = Next(game);
    ASSERT_EQ(at, "UI/Pages/Main/SettingsButton");
    game.Run("focus press\nadvance 0.5");
    EXPECT_EQ(game.State()["popups"], nlohmann::json::array({"Settings"}));
    // Only the popup's buttons take the focus now (and the ad banner below it, which a tap reaches too).
    for (int i = 0; i < 15; ++i) {
        const std::string at = Next(game);
        EXPECT_TRUE(at.rfind("UI/Popups/Settings/", 0) == 0 || at == "UI/Ads/Banner") << at;
    }
    for (int i = 0; i < 15 && Focus(game) != "UI/Popups/Settings/Panel/HighContrastRow/Toggle"; ++i) Next(game);
    game.Run("focus press\nadvance 0.5");
    EXPECT_TRUE(Scripts::Manager::PlayerOptions::HighContrast());
}

TEST(KeyboardFocus, ALevelCanBeTypedWithTheFocusOnTheKeys) {
    TestGame game;
    game.UseWords("CRANE,PLANT");
    game.Start(u"PLANT");
    auto pressKey = [&](const std::string& key) {
        const std::string want = "UI/Pages/GamePlay/Keyboard/Layout_en/Key_" + key;
        for (int i = 0; i < 60 && Focus(game) != want; ++i) Next(game);
        ASSERT_EQ(Focus(game), want);
        game.Run("focus press\nadvance 0.1");
    };
    for (const char* k : {"C", "R", "A", "N", "E", "ENTER"}) pressKey(k);
    game.Advance(2);
    EXPECT_EQ(game.State()["level"]["guesses"], nlohmann::json::array({"CRANE"}));
}

// Screens a new player reaches from the main page, the statistics and the
// menus lead where their buttons say, and leave nothing of theirs behind.
#include <gtest/gtest.h>

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/StatisticManager.h"
#include "economy/ShopManager.h"
#include "TestGame.h"

using nlohmann::json;
using Scripts::Manager::GameManager;
using testing_support::TestGame;

TEST(ScreenWiring, BackFromTheShopOpenedOnTheMainPageReturnsThere) {
    TestGame game;
    game.Run("tap UI/Pages/Main/ShopButton\nadvance 1");
    EXPECT_EQ(game.State()["page"], "Shop");
    game.Run("back\nadvance 1");
    EXPECT_EQ(game.State()["page"], "Main");
}

// The reset question is a popup of the page framework: back closes it, not
// the page under it, and leaves the statistics as they were.
TEST(ScreenWiring, BackClosesTheStatisticsResetQuestion) {
    TestGame game;
    game.Run("stats win 3\nstats open Main\nadvance 1\ntap UI/Pages/Statistic/ResetButton\nadvance 1\nback\nadvance 1");
    auto s = game.State();
    EXPECT_EQ(s["popups"], json::array());
    EXPECT_EQ(s["page"], "Statistic");
    EXPECT_EQ(s["stats"]["winLevel"], 1);
}

// The tutorial's word-step banner ("Type the word ...") leaves with it,
// whether it is given up or another level starts in its place.
TEST(ScreenWiring, LeavingTheTutorialTakesItsBannerAlong) {
    for (bool giveUp : {true, false}) {
        SCOPED_TRACE(giveUp ? "give up" : "another level");
        TestGame game;
        game.Run("tutorial\nadvance 1\ntap UI/Popups/TutorialStart/Panel/ContinueButton\nadvance 1\n"
                 "tap UI/Popups/Tutorial1/Panel/ContinueButton\nadvance 1");
        ASSERT_GT(game.State()["banner"]["alpha"].get<double>(), 0.9);
        if (giveUp) {
            GameManager::instance->OpenExitPopup();
            game.Run("advance 1\ntap UI/Popups/LevelExit/Panel/YesButton\nadvance 1\ntap UI/Pages/Main/PlayButton\nadvance 2.5");
            EXPECT_EQ(game.State()["counter"], 1);
        } else {
            game.Run("start crane\nadvance 1");
        }
        auto s = game.State();
        EXPECT_EQ(s["page"], "GamePlay");
        EXPECT_LT(s["banner"]["alpha"].get<double>(), 0.01) << s["banner"];
    }
}

// The language popup's confirm reloads the statistics from the store.
TEST(ScreenWiring, ChangingTheLanguageReloadsTheStatistics) {
    TestGame game;
    game.store().SetInt(Scripts::Manager::StatisticManager::kLostLevelKey, 5);
    game.store().SetString(Scripts::Manager::StatisticManager::kDistributionKey, "0,2,0,0,0,0");
    game.Run("lang de\nadvance 1");
    auto s = game.State();
    EXPECT_EQ(s["stats"]["lostLevel"], 5);
    EXPECT_EQ(s["stats"]["winLevel"], 2);
}

// The main page carries the coin balance as the game page does, and both follow a change.
TEST(ScreenWiring, TheMainPageShowsTheCoinBalance) {
    TestGame game;
    game.Advance(1);
    auto amount = [&](const std::string& page) {
        auto tree = json::parse(game.Run("tree UI/Pages/" + page + "/CoinCounter/Amount"));
        return tree.value("text", std::string("(none)"));
    };
    const int coins = game.State()["coins"];
    EXPECT_EQ(amount("Main"), std::to_string(coins));
    Scripts::Manager::ShopManager::instance->UpdateCredit(40);
    game.Advance(2);
    EXPECT_EQ(amount("Main"), std::to_string(coins + 40));
    EXPECT_EQ(amount("GamePlay/Header"), std::to_string(coins + 40));
}

#include <gtest/gtest.h>

#include <algorithm>

#include "BoosterTestSupport.h"
#include "core/KeyboardButton.h"
#include "core/KeyboardManager.h"
#include "core/Tile.h"
#include "platform/MemoryPreferenceStore.h"

using namespace booster_test;
using Scripts::TileStatus;
using Scripts::Booster::BrushBoosterManager;
using Scripts::Booster::EraserBoosterManager;
using Scripts::Manager::GameManager;
using Scripts::Manager::KeyboardManager;
using testing_support::TestGame;

namespace {
constexpr float kWipeSeconds = 17.2f;  // 0.1 + 0.3 + 5 x 3 + 0.3 + 1.5
constexpr float kDeletionAt = 15.7f;   // before the last 1.5 s



int KeyStatus(TestGame& game, const char* letter) { return game.State()["keys"][letter]; }
}  // namespace

// The deleted row is current and empty again, its word may be guessed again,
// the keys forget it (but an erased key stays grey), the saved level no
// longer holds it, and nothing can be typed while the brush wipes.
TEST(BrushBooster, ADeletionGivesTheRowBackAndTheSavedLevelForgetsIt) {
    auto store = Stored().store;
    {
        TestGame game(WithStore(store));
        game.UseWords("CRANE,TOILS,BUMPY");
        StartAt(game, 3, u"CRANE");
        game.Guess(u"TOILS");
        game.Advance(2.0f);
        game.Guess(u"BUMPY");
        game.Advance(2.0f);
        auto* erased = KeyboardManager::instance->GetKeyButton(u'M');
        Scripts::Manager::KeyboardManager::instance->erasedKeys.push_back(erased);
        EXPECT_EQ(KeyStatus(game, "B"), static_cast<int>(TileStatus::NotFound));
        EXPECT_EQ(store->GetString(GameManager::kGuessesKey, ""), "[\"TOILS\",\"BUMPY\"]");

        Tap(game, "Brush");
        game.Advance(1.0f);
        EXPECT_EQ(Boosters(game)["brush"]["busy"], true);
        game.Run("type CR");  // the row is closed while the brush wipes
        EXPECT_EQ(game.State()["level"]["typed"], "");
        game.Advance(kDeletionAt - 1.0f - 0.1f);
        EXPECT_EQ(game.State()["level"]["guesses"].size(), 2u);
        game.Advance(0.2f);
        EXPECT_EQ(game.State()["level"]["guesses"].size(), 1u);
        EXPECT_EQ(Boosters(game)["brush"]["free"], 1);  // charged once the row has settled
        game.Advance(kWipeSeconds - kDeletionAt);

        auto s = game.State();
        EXPECT_EQ(s["level"]["guesses"].size(), 1u);
        EXPECT_EQ(s["level"]["currentRow"], 1);
        for (auto& tile : s["level"]["rows"][1]) EXPECT_EQ(tile["char"], "");
        EXPECT_EQ(s["boosters"]["brush"]["free"], 0);
        EXPECT_EQ(s["boosters"]["brush"]["busy"], false);
        EXPECT_EQ(KeyStatus(game, "B"), static_cast<int>(TileStatus::NotPlayed));
        EXPECT_EQ(KeyStatus(game, "M"), static_cast<int>(TileStatus::NotFound));
        EXPECT_EQ(KeyStatus(game, "T"), static_cast<int>(TileStatus::NotFound));
        EXPECT_EQ(store->GetString(GameManager::kGuessesKey, ""), "[\"TOILS\"]");
        EXPECT_EQ(game.scene().root().Find("UI/Pages/GamePlay/DeletedTile_0"), nullptr);
        for (auto* tile : (*GameManager::instance->currentWord()))
            EXPECT_FLOAT_EQ(tile->element().localScale.x, 1.0f);
    }
    // A restart resumes without the wiped guess, and its word may be guessed again.
    TestGame relaunch(WithStore(store));
    relaunch.UseWords("CRANE,TOILS,BUMPY");
    relaunch.Run("resume\nadvance 1.5");
    EXPECT_EQ(relaunch.State()["level"]["guesses"], nlohmann::json::array({"TOILS"}));
    relaunch.Guess(u"BUMPY");
    relaunch.Advance(2.0f);
    EXPECT_EQ(relaunch.State()["level"]["guesses"], nlohmann::json::array({"TOILS", "BUMPY"}));
}

// The brush's tutorial waits for the first wrong guess of the level at its count.
TEST(BrushBooster, TheTutorialFollowsTheFirstWrongGuess) {
    auto options = Stored();
    options.store->DeleteKey(BrushBoosterManager::kTutorialKey);
    TestGame game(options);
    game.UseWords("CRANE,TOILS");
    SetPlayed(3);
    game.Start(u"CRANE");
    game.Advance(3.0f);
    EXPECT_FALSE(Spotlight().isOpen());
    game.Guess(u"TOILS");
    game.Advance(0.7f);
    EXPECT_FALSE(Spotlight().isOpen());
    game.Advance(0.1f);
    EXPECT_TRUE(Spotlight().isOpen());
    Spotlight().copy()->GetComponent<platform::Button>()->Click();
    game.Advance(kWipeSeconds + 0.1f);
    EXPECT_EQ(game.State()["level"]["guesses"].size(), 0u);
    EXPECT_EQ(Boosters(game)["brush"]["free"], 1);  // the tutorial's use is free
}

// Leaving the level mid-wipe: nothing is deleted or charged and nothing is left on the page.
TEST(BrushBooster, LeavingTheLevelMidWipeStopsIt) {
    TestGame game(Stored());
    game.UseWords("CRANE,TOILS");
    StartAt(game, 3, u"CRANE");
    game.Guess(u"TOILS");
    game.Advance(2.0f);
    Tap(game, "Brush");
    game.Advance(5.0f);
    GameManager::instance->HideBoosterButtons();
    game.Advance(kWipeSeconds);
    EXPECT_EQ(game.State()["level"]["guesses"].size(), 1u);
    EXPECT_EQ(Boosters(game)["brush"]["free"], 1);
    EXPECT_EQ(Boosters(game)["brush"]["busy"], false);
    auto* page = game.scene().root().Find("UI/Pages/GamePlay");
    for (auto& child : page->children()) EXPECT_EQ(child->name().rfind("DeletedTile_", 0), std::string::npos);
}

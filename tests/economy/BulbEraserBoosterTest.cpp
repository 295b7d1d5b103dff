#include <gtest/gtest.h>

#include <set>

#include "BoosterTestSupport.h"
#include "KilledChild.h"
#include "core/KeyboardManager.h"
#include "economy/BulbBoosterController.h"
#include "core/Tile.h"
#include "platform/SqlitePreferenceStore.h"
#include "tests/platform/TempDir.h"

using namespace booster_test;
using Scripts::TileStatus;
using Scripts::Booster::BulbBoosterManager;
using Scripts::Booster::EraserBoosterManager;
using Scripts::Manager::GameManager;
using Scripts::Manager::ShopManager;
using testing_support::KilledAfter;
using testing_support::KillNow;
using testing_support::TestGame;

// Bought with coins: the price is taken about 0.6 s after the tap, while the
// strip still runs; the tile shows its letter at about 1.8 s.
TEST(BulbBooster, TheChargeLandsMidStripAndTheTileEndsRevealed) {
    TestGame game(Stored({{BulbBoosterManager::kFreeCountKey, 0}}));
    StartAt(game, 2, u"CRANE");
    const int coins = Coins();
    Tap(game, "Bulb");
    EXPECT_EQ(Boosters(game)["bulb"]["busy"], true);
    game.Advance(0.55f);
    EXPECT_EQ(Coins(), coins);
    game.Advance(0.1f);
    EXPECT_EQ(Coins(), coins - 50);
    EXPECT_EQ(game.store().GetInt(ShopManager::kCreditKey, 0), coins - 50);
    auto b = Boosters(game);
    ASSERT_EQ(b["revealed"].size(), 1u);
    int col = b["revealed"][0];
    auto* tile = (*GameManager::instance->currentWord())[col];
    EXPECT_EQ(tile->char_, 0);  // the strip has not stopped yet
    game.Advance(1.2f);         // 1.85 s after the tap
    EXPECT_EQ(tile->char_, u"CRANE"[col]);
    EXPECT_EQ(tile->status, TileStatus::PlayingWithoutLetter);
    game.Advance(0.5f);
    EXPECT_EQ(Boosters(game)["bulb"]["busy"], false);
    EXPECT_FLOAT_EQ(tile->element().localScale.x, 1.0f);
}

// The strip's nine lead letters are consecutive capitals from a start of 0 to
// 11 (A..I up to L..T), then the revealed letter.
TEST(BulbBooster, TheStripLeadsWithNineLettersFromAStartOfZeroToEleven) {
    TestGame game(Stored());
    StartAt(game, 2, u"CRANE");
    auto& strip = *BulbBoosterManager::instance->bulbBoosterController;
    std::set<int> starts;
    for (int i = 0; i < 300; ++i) {
        strip.element().SetActive(true);  // the strip rests hidden between uses
        auto handle = strip.StartRoutine(strip.AnimateCoroutine(1));
        ASSERT_EQ(strip.chars.size(), 10u);
        const int start = strip.chars[0] - u'A';
        for (int k = 0; k < 9; ++k) ASSERT_EQ(strip.chars[k], u'A' + start + k);
        EXPECT_EQ(strip.chars[9], u'R');
        starts.insert(start);
        strip.StopAllRoutines();
    }
    EXPECT_EQ(*starts.begin(), 0);
    EXPECT_EQ(*starts.rbegin(), 11);
}

// The revealed column never comes up again, nor one found at its place; the
// column's empty tile shows the letter in the rows that follow.
TEST(BulbBooster, RevealsOnlyColumnsNotYetFoundAndTheLetterFollowsToLaterRows) {
    TestGame game(Stored({{BulbBoosterManager::kFreeCountKey, 5}}));
    game.UseWords("CRANE,CLONE,TRAIL");
    StartAt(game, 2, u"CRANE");
    game.Guess(u"CLONE");  // C and N, E found at their place
    game.Advance(2.0f);
    for (int use = 0; use < 2; ++use) {
        Tap(game, "Bulb");
        game.Advance(2.2f);
    }
    auto revealed = Boosters(game)["revealed"];
    ASSERT_EQ(revealed.size(), 2u);
    for (int col : revealed) EXPECT_TRUE(col == 1 || col == 2) << col;
    EXPECT_NE(revealed[0], revealed[1]);
    EXPECT_EQ(Boosters(game)["bulb"]["usable"], false);
    game.Guess(u"TIL");  // typed around the revealed R and A: TRAIL
    game.Advance(2.0f);
    EXPECT_EQ(GameManager::instance->guesses.back(), u"TRAIL");
    auto& row = GameManager::instance->words[2];
    EXPECT_EQ(row[1]->charText->text, "R");
    EXPECT_EQ(row[2]->charText->text, "A");
    EXPECT_EQ(row[0]->charText->text, "");
}

// Killed outright during the strip: the charge was flushed when it was taken.
TEST(BulbBooster, AChargeSurvivesTheProgramBeingKilledDuringTheStrip) {
    TempDir dir;
    auto file = dir / "prefs.db";
    ASSERT_TRUE(KilledAfter([&] {
        auto store = std::make_shared<platform::SqlitePreferenceStore>(file);
        store->SetInt(BulbBoosterManager::kTutorialKey, 1);
        TestGame game(WithStore(store));
        StartAt(game, 2, u"CRANE");
        game.Run(std::string("tap ") + kRow + "BulbButton\nadvance 0.8");
        if (BulbBoosterManager::instance->busy()) KillNow();
    }));
    TestGame relaunch(WithStore(std::make_shared<platform::SqlitePreferenceStore>(file)));
    relaunch.Advance(0.1f);
    EXPECT_EQ(BulbBoosterManager::instance->FreeCount, 0);
}

// The key turns absent 1.9 s after the tap; the button is free again at about 2.4 s.
TEST(EraserBooster, TheKeyGreysAtItsMomentAndIsNeverAWordOrTypedLetter) {
    TestGame game(Stored({{EraserBoosterManager::kFreeCountKey, 30}}));
    game.UseWords("CRANE,TOILS");
    StartAt(game, 1, u"CRANE");
    game.Guess(u"TOILS");
    game.Advance(2.0f);
    Tap(game, "Eraser");
    game.Advance(1.8f);
    EXPECT_EQ(Boosters(game)["erased"].size(), 0u);
    game.Advance(0.15f);
    auto keys = game.State()["keys"];
    int absentBefore = 0;
    for (auto& [letter, status] : keys.items())
        if (status == static_cast<int>(TileStatus::NotFound)) ++absentBefore;
    EXPECT_EQ(absentBefore, 6);  // T, O, I, L, S from the guess and the erased key
    EXPECT_EQ(Boosters(game)["eraser"]["busy"], true);
    game.Advance(0.5f);
    EXPECT_EQ(Boosters(game)["eraser"]["busy"], false);
    auto erased = Boosters(game)["erased"];
    ASSERT_EQ(erased.size(), 1u);
    EXPECT_EQ(keys[erased[0].get<std::string>()], static_cast<int>(TileStatus::NotFound));
    EXPECT_EQ(Boosters(game)["eraser"]["free"], 29);
    // Every remaining use picks only untouched letters outside the word.
    for (int uses = 0; uses < 26 && Boosters(game)["eraser"]["usable"] == true; ++uses) {
        Tap(game, "Eraser");
        game.Advance(2.5f);
    }
    EXPECT_EQ(Boosters(game)["eraser"]["usable"], false);
    for (auto& letter : Boosters(game)["erased"]) {
        std::string l = letter;
        EXPECT_EQ(std::string("CRANETOILS").find(l), std::string::npos) << l;
    }
    Tap(game, "Eraser");
    EXPECT_EQ(Banner(), Text("eraser_booster_warn"));
}

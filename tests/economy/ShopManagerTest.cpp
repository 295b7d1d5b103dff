/*
 * Checks the coin balance kept by ShopManager: its limits, its storage, and the animations that
 * show a change. The balance and its stored copy change at once, while the number on screen
 * follows later, so tests look at the two separately. UpdateCredit counts the number up or down
 * straight away; UpdateAndAnimateCredit first lets coins fly to the counter. Times in the tests
 * are sums of the Advance calls since the change and are chosen to fall between two stages of the
 * animation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "KilledChild.h"
#include "TestGame.h"
#include "tests/platform/TempDir.h"
#include "economy/CoinShower.h"
#include "economy/MovingCoinToShop.h"
#include "economy/ShopManager.h"
#include "platform/Random.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/ui/Text.h"

namespace {

using Scripts::Controller::CoinShower;
using Scripts::Controller::MovingCoinToShop;
using Scripts::Manager::ShopManager;
using testing_support::KilledAfter;
using testing_support::KillNow;
using testing_support::TestGame;

TestGame::Options WithStore(std::shared_ptr<platform::PreferenceStore> store) {
    TestGame::Options options;
    options.store = std::move(store);
    return options;
}


constexpr const char* kKey = ShopManager::kCreditKey;

std::shared_ptr<platform::MemoryPreferenceStore> StoreWithCredit(int32_t credit) {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    store->SetInt(kKey, credit);
    return store;
}

// Looks the coins up in the scene anew, so the list is empty once they have been removed. Pointers
// from an earlier call must not be used after that.
std::vector<MovingCoinToShop*> Coins(TestGame& game) { return game.scene().FindAll<MovingCoinToShop>(); }

TEST(ShopManagerTest, AFreshInstallStartsWithTheInitialCreditStoredAndShown) {
    TestGame game;
    auto& shop = *ShopManager::instance;
    EXPECT_EQ(shop.Credit, 250);
    // The fallback of -1 tells a missing entry from a stored balance, including a stored zero.
    EXPECT_EQ(game.store().GetInt(kKey, -1), 250);
    ASSERT_NE(shop.creditText, nullptr);
    EXPECT_EQ(shop.creditText->text, "250");
    EXPECT_EQ(game.State()["coins"], 250);
}

TEST(ShopManagerTest, UpdateCreditRefusesAChangeBelowZeroAndAllowsExactlyZero) {
    struct Case {
        // A change that would go below zero is refused as a whole, not cut down to fit: 40 - 50
        // leaves 40, not 0.
        int32_t balance, amount, expected;
    } cases[] = {{40, -50, 40}, {50, -50, 0}, {0, -1, 0}, {10, 15, 25}};
    for (const auto& c : cases) {
        TestGame game(WithStore(StoreWithCredit(c.balance)));
        ShopManager::instance->UpdateCredit(c.amount);
        EXPECT_EQ(ShopManager::instance->Credit, c.expected) << c.balance << " + " << c.amount;
        EXPECT_EQ(game.store().GetInt(kKey, -1), c.expected) << c.balance << " + " << c.amount;
        // Longer than the 1.2 s that counting and the closing pulse take. A refused change must
        // leave the old number on screen.
        game.Advance(1.3f);
        EXPECT_EQ(ShopManager::instance->creditText->text, std::to_string(c.expected));
    }
}

TEST(ShopManagerTest, TheBalanceIsStoredBeforeTheAnimationAndSurvivesTheSceneGoingAway) {
    auto store = StoreWithCredit(100);
    {
        TestGame game(WithStore(store));
        ShopManager::instance->UpdateAndAnimateCredit(40);
        game.Advance(0.5f);  // coins in flight, counter not yet counting
        EXPECT_EQ(ShopManager::instance->creditText->text, "100");
        // A second change while the first is still being shown: the balance is 100 + 40 - 30 =
        // 110, whatever the counter displays.
        ShopManager::instance->UpdateCredit(-30);
        game.Advance(0.3f);  // both animations still running when the scene goes
    }
    // Built after the first game has been destroyed with its block, so 110 can come only from the
    // store.
    TestGame relaunch(WithStore(store));
    EXPECT_EQ(ShopManager::instance->Credit, 110);
    EXPECT_EQ(ShopManager::instance->creditText->text, "110");
}

// The program killed outright while coins fly: nothing is flushed at exit,
// so the balance must already be on disk.
TEST(ShopManagerTest, ABalanceSurvivesTheProgramBeingKilledDuringItsAnimation) {
    TempDir dir;
    auto file = dir / "prefs.db";
    ASSERT_TRUE(KilledAfter([&] {
        TestGame game(WithStore(std::make_shared<platform::SqlitePreferenceStore>(file)));
        ShopManager::instance->UpdateAndAnimateCredit(40);
        game.Advance(0.5f);  // coins in flight, the counter still shows the old balance
        // The kill is tied to the counter still showing the starting 250, so it falls before the
        // number has moved. The relaunch must then find 250 + 40 = 290.
        if (ShopManager::instance->creditText->text == "250") KillNow();
    }));
    TestGame relaunch(WithStore(std::make_shared<platform::SqlitePreferenceStore>(file)));
    EXPECT_EQ(ShopManager::instance->Credit, 290);
    EXPECT_EQ(relaunch.State()["coins"], 290);
}

TEST(ShopManagerTest, TheCounterCountsForASecondAndPulsesThenEveryCounterShowsTheBalance) {
    TestGame game(WithStore(StoreWithCredit(0)));
    auto& shop = *ShopManager::instance;
    // These stand in for the counters on other pages and live on the stack, outside the scene.
    // They are destroyed before the game is, so the manager's pointers to them are cleared at the
    // end.
    platform::Text mainMenu, shopPage;
    mainMenu.text = shopPage.text = "0";
    shop.mainMenuCreditText = &mainMenu;
    shop.shopCreditText = &shopPage;
    shop.UpdateCredit(100);
    game.Advance(0.5f);
    const int halfway = std::stoi(shop.creditText->text);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 100);
    EXPECT_GT(shop.coinImage->localScale.x, 1.0f);  // the icon pulses while counting
    EXPECT_EQ(mainMenu.text, "0");                   // the other counters wait for the end
    game.Advance(0.55f);                              // 1.05 s: the number pulses
    EXPECT_EQ(shop.creditText->text, "100");
    EXPECT_GT(shop.creditText->element().localScale.x, 1.0f);
    // At 1.25 s both pulses are over and the scales are back at 1; only now do the other counters
    // take the balance.
    game.Advance(0.2f);  // past 1.2 s
    EXPECT_FLOAT_EQ(shop.creditText->element().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(shop.coinImage->localScale.x, 1.0f);
    EXPECT_EQ(mainMenu.text, "100");
    EXPECT_EQ(shopPage.text, "100");
    shop.mainMenuCreditText = shop.shopCreditText = nullptr;
}

TEST(ShopManagerTest, AGainShowsEightCoinsThatLandOnTheCounterBeforeItCounts) {
    TestGame game(WithStore(StoreWithCredit(10)));
    auto& shop = *ShopManager::instance;
    shop.UpdateAndAnimateCredit(25);
    auto coins = Coins(game);
    ASSERT_EQ(coins.size(), 8u);
    for (size_t i = 0; i < coins.size(); ++i) {
        // Coins leave 0.05 s apart: the first waits 0.3 s, the eighth 0.3 + 7 × 0.05 = 0.65 s.
        EXPECT_NEAR(coins[i]->delay, 0.3f + 0.05f * static_cast<float>(i), 1e-6f);
        EXPECT_FLOAT_EQ(coins[i]->duration, 0.75f);
    }
    // Counting starts 1.05 s after the call, when the first coins have landed.
    game.Advance(1.0f);
    EXPECT_EQ(shop.creditText->text, "10");
    EXPECT_FALSE(coins[0]->arrived());  // the first lands at 0.3 + 0.75 = 1.05 s
    game.Advance(0.1f);
    EXPECT_TRUE(coins[0]->arrived());
    EXPECT_FALSE(coins[7]->arrived());  // the last one lands at 0.65 + 0.75 = 1.4 s
    // At 1.3 s the number is already moving although the last coin is still in the air: counting
    // does not wait for all eight.
    game.Advance(0.2f);
    EXPECT_NE(shop.creditText->text, "10");
    // At 1.45 s the last coin has landed but is still in the scene, so its position can be
    // compared with the target.
    game.Advance(0.15f);
    EXPECT_TRUE(coins[7]->arrived());
    const auto target = shop.coinTargetPoint->position();
    const auto last = coins[7]->element().position();
    EXPECT_NEAR(last.x, target.x, 0.5f);
    EXPECT_NEAR(last.y, target.y, 0.5f);
    game.Advance(1.0f);
    EXPECT_TRUE(Coins(game).empty());  // every coin is removed after landing
    EXPECT_EQ(shop.creditText->text, "35");
    EXPECT_FLOAT_EQ(shop.coinTargetPoint->localScale.x, 1.0f);
}

TEST(ShopManagerTest, CoinsStartWithinAThirdOfTheScreenWidthOfTheCentre) {
    // A fixed seed gives the same 500 points on every run.
    platform::Random random(7);
    const platform::Vector2 screen{1080, 1920};
    for (int i = 0; i < 500; ++i) {
        auto p = CoinShower::StartPoint(screen, random);
        // The centre of a 1080 by 1920 screen is (540, 960) and a third of its width is 360. The
        // limit is a distance, so the points fill a circle, not a square.
        EXPECT_LE(std::hypot(p.x - 540, p.y - 960), 360.0f);
    }
}

TEST(ShopManagerTest, OpenShopPageSetsWhereBackLeads) {
    TestGame game;
    ShopManager::instance->OpenShopPage("GamePlay");
    game.Advance(1.0f);
    EXPECT_EQ(game.State()["page"], "Shop");
    // The page name passed to OpenShopPage decides where this leads; each page change gets a
    // second to finish before the state is read.
    game.Run("back\n");
    game.Advance(1.0f);
    EXPECT_EQ(game.State()["page"], "GamePlay");
}

}  // namespace

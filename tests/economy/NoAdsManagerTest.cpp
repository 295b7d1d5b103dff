/*
 * Checks the time-limited period without ads: how its remaining time is written, how periods add
 * up, and how a stored end is taken up at the next start. Time comes from a hand-moved wall clock,
 * while game.Advance only lets the game run and notice the change. The clock is therefore
 * installed before the TestGame is built, and a test that moves it advances the game a little
 * before looking at the result.
 */
#include <gtest/gtest.h>

#include "TestGame.h"
#include "economy/AdsManager.h"
#include "economy/NoAdsManager.h"
#include "economy/WallClock.h"

namespace {

using Scripts::Manager::NoAdsManager;
using Scripts::Util::WallClock;
using std::chrono::minutes;
using std::chrono::seconds;
using testing_support::TestGame;

// A wall clock the test moves by hand, put back after the test.
struct ManualClock {
    WallClock::TimePoint now = std::chrono::system_clock::from_time_t(1767225600);  // a fixed day
    ManualClock() {
        // The function reads this object's field through its pointer, so the ManualClock must stay
        // where it is while installed. Declared ahead of the game, it also outlives it.
        WallClock::Set([this] { return now; });
    }
    ~ManualClock() { WallClock::Set({}); }
};

TEST(NoAdsManagerTest, TheRemainingTimeIsShownInTheLargestFittingUnits) {
    const struct {
        seconds remaining;
        const char* text;
    } cases[] = {
        {seconds(2 * 3600 + 3 * 60 + 4), "02:03:04"},
        {seconds(45), "45"},
        {seconds(86400 + 2 * 3600 + 3 * 60), "01:02:03"},
        {seconds(9 * 60 + 5), "09:05"},
        {seconds(0), "00"},
    };
    // Leading units that are zero are dropped, down to the seconds. From one day on the three
    // fields are days, hours and minutes: 86400 + 7200 + 180 seconds gives 01:02:03, with the
    // seconds left out.
    for (const auto& c : cases) EXPECT_EQ(NoAdsManager::TimeFormat(c.remaining), c.text) << c.remaining.count();
}

TEST(NoAdsManagerTest, PeriodsAddUpAndTheEndIsStored) {
    ManualClock clock;
    TestGame game;
    auto& noAds = *NoAdsManager::instance;
    noAds.AddAbility(10);
    clock.now += minutes(1);
    noAds.AddAbility(30);
    // 10 + 30 minutes from the first win: 39 minutes after the second.
    EXPECT_EQ(noAds._finishTime, clock.now + minutes(39));
    EXPECT_EQ(game.store().GetString(NoAdsManager::kNoAdsAbilityKey), WallClock::FormatLocal(clock.now + minutes(39)));
    game.Advance(0.1f);
    // Advancing the game does not move the manual clock, so the text is exactly 39:00 and not a
    // fraction less.
    EXPECT_EQ(game.State()["noAds"]["text"], "39:00");
    clock.now += minutes(39) - seconds(1);
    game.Advance(0.1f);
    EXPECT_TRUE(noAds.IsAbilityActive());
    // The end itself no longer belongs to the period: one second before it the ability is active,
    // at the exact moment it is off.
    clock.now += seconds(1);
    game.Advance(0.1f);
    EXPECT_FALSE(noAds.IsAbilityActive());
}

TEST(NoAdsManagerTest, APeriodRunningAtStartKeepsTheBannerAwayUntilItEnds) {
    ManualClock clock;
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    store->SetString(NoAdsManager::kNoAdsAbilityKey, WallClock::FormatLocal(clock.now + minutes(5)));
    TestGame::Options options;
    options.store = store;
    TestGame game(options);
    game.Advance(0.5f);
    auto& net = *game.services().ads;
    EXPECT_TRUE(NoAdsManager::instance->IsAbilityActive());
    EXPECT_FALSE(net.bannerCreated);
    // Interstitials are held back together with the banner; not even a load is started.
    EXPECT_EQ(net.interstitial.loads, 0);
    EXPECT_EQ(net.rewarded.loads, 1);  // rewarded videos are never held back
    clock.now += minutes(5);
    // The period runs out while the game is running, and the banner has to appear without a
    // restart.
    game.Advance(0.1f);
    EXPECT_FALSE(NoAdsManager::instance->IsAbilityActive());
    EXPECT_TRUE(net.bannerCreated);
    EXPECT_TRUE(net.bannerShown);
}

TEST(NoAdsManagerTest, AStoredEndThatIsPastOrUnreadableLeavesThePeriodOff) {
    ManualClock clock;
    for (std::string stored : {WallClock::FormatLocal(clock.now - minutes(1)), std::string("31/02/20x6 10:00:00"),
                               std::string("garbage"), std::string("")}) {
        auto store = std::make_shared<platform::MemoryPreferenceStore>();
        store->SetString(NoAdsManager::kNoAdsAbilityKey, stored);
        TestGame::Options options;
        options.store = store;
        TestGame game(options);
        game.Advance(0.5f);
        EXPECT_FALSE(NoAdsManager::instance->IsAbilityActive()) << stored;
        EXPECT_TRUE(game.services().ads->bannerShown) << stored;
    }
}

}  // namespace

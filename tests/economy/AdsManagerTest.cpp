/*
 * Runs AdsManager inside a whole test game against a fake ad network, whose load results, rewards
 * and dismissals the tests trigger by hand. Each case builds a fresh AdsScene, raises network
 * events through `net`, advances the game clock and reads the counters on both sides. Advancing
 * matters: load retries and reward completions happen only as game time passes, not inside the
 * network call.
 */
#include <gtest/gtest.h>

#include "TestGame.h"
#include "economy/AdsManager.h"
#include "economy/NoAdsManager.h"

namespace {

using Scripts::Manager::AdsManager;
using Scripts::Manager::NoAdsManager;
using Scripts::Manager::RewardedTypes;
using testing_support::TestGame;

// The whole game with the hand-driven ad network, initialised.
struct AdsScene {
    // Must stay the first member: `net` and `ads` are bound to objects that exist only once the
    // game is built, and members are initialised in the order of declaration.
    TestGame game;
    platform::FakeAdNetwork& net = *game.services().ads;
    AdsManager& ads = *AdsManager::instance;
    // One short step completes the set-up, so each test starts with one load of each kind
    // requested and neither finished.
    AdsScene() { game.Advance(0.1f); }
};

TEST(AdsManagerTest, SetUpAsksForConsentLoadsBothKindsAndShowsTheBanner) {
    AdsScene s;
    EXPECT_TRUE(s.ads.initialized());
    EXPECT_TRUE(s.net.consent);
    EXPECT_FALSE(s.net.doNotSell);
    EXPECT_EQ(s.net.sdkKey.size(), 86u);
    EXPECT_EQ(s.net.rewarded.loads, 1);
    EXPECT_EQ(s.net.interstitial.loads, 1);
    EXPECT_TRUE(s.net.bannerCreated);
    EXPECT_TRUE(s.net.bannerShown);
}

TEST(AdsManagerTest, FailedLoadsWaitTwoToSixtyFourSecondsAndASuccessStartsOverAtTwo) {
    AdsScene s;
    const float waits[] = {2, 4, 8, 16, 32, 64, 64, 64};
    // Each wait is bracketed by 0.1 s on both sides: after the fifth failure there is no new load
    // at 31.9 s, but there is one at 32.1 s. From the sixth failure on the wait stays at 64 s.
    for (float wait : waits) {
        const int loads = s.net.rewarded.loads;
        s.net.FinishRewardedLoad(false);
        s.game.Advance(wait - 0.1f);
        EXPECT_EQ(s.net.rewarded.loads, loads) << "before " << wait << " s";
        s.game.Advance(0.2f);
        EXPECT_EQ(s.net.rewarded.loads, loads + 1) << "after " << wait << " s";
    }
    // The attempt count keeps growing after the wait has reached its ceiling: eight failures,
    // though the last three waits are equal.
    EXPECT_EQ(s.ads.rewardedRetryAttempt, 8);
    EXPECT_EQ(s.ads.interstitialRetryAttempt, 0);  // each kind counts its own failures
    s.net.FinishRewardedLoad(true);
    EXPECT_EQ(s.ads.rewardedRetryAttempt, 0);
    // Spend the ad, fail once: the wait is 2 s again.
    s.ads.ShowRewarded({}, RewardedTypes::none);
    s.net.DismissRewarded();
    // Counted after the dismissal, so that a load begun by closing the ad is not mistaken for the
    // retry.
    const int loads = s.net.rewarded.loads;
    s.net.FinishRewardedLoad(false);
    s.game.Advance(2.1f);
    EXPECT_EQ(s.net.rewarded.loads, loads + 1);
}

TEST(AdsManagerTest, TheCompletionRunsOnceAtTheEndOfTheFrameOnlyForAnEarnedReward) {
    struct Case {
        bool earned;
        int runs;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        AdsScene s;
        s.net.FinishRewardedLoad();
        int runs = 0;
        s.ads.ShowRewarded([&runs] { ++runs; }, RewardedTypes::InGamePlay);
        ASSERT_TRUE(s.net.rewarded.showing);
        if (c.earned) s.net.EarnReward();
        s.net.DismissRewarded();
        EXPECT_EQ(runs, 0) << "not inside the dismissal";
        s.game.Advance(0.1f);
        EXPECT_EQ(runs, c.runs) << c.earned;
        // A second dismissal report (or a later ad) runs nothing more.
        s.net.DismissRewarded();
        // A newly loaded ad must not bring the old completion back, whether it has run or was
        // dropped for lack of a reward.
        s.net.FinishRewardedLoad();
        s.game.Advance(0.1f);
        EXPECT_EQ(runs, c.runs) << c.earned;
    }
}

TEST(AdsManagerTest, WithoutAReadyVideoNothingShowsAndTheCompletionNeverRuns) {
    AdsScene s;
    int runs = 0;
    const int loads = s.net.rewarded.loads;
    s.ads.ShowRewarded([&runs] { ++runs; }, RewardedTypes::Spinwheel);
    EXPECT_EQ(s.net.rewarded.shows, 0);
    // The refused tap asks for a load itself, so a later tap can find a video.
    EXPECT_GT(s.net.rewarded.loads, loads);
    s.net.FinishRewardedLoad();
    // The reward and dismissal arrive although no video was shown; the completion of the refused
    // tap must have been discarded, not kept for the next ad.
    s.net.EarnReward();
    s.net.DismissRewarded();
    s.game.Advance(0.5f);
    EXPECT_EQ(runs, 0);
}

TEST(AdsManagerTest, ATapWhileAVideoShowsDoesNotTakeOverItsCompletion) {
    AdsScene s;
    s.net.FinishRewardedLoad();
    int first = 0, second = 0;
    s.ads.ShowRewarded([&first] { ++first; }, RewardedTypes::InGamePlay);
    // The second completion is dropped rather than queued: one video is shown, and its reward
    // belongs to the first tap.
    s.ads.ShowRewarded([&second] { ++second; }, RewardedTypes::InGamePlay);
    s.net.WatchRewardedToEnd();
    s.game.Advance(0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(s.net.rewarded.shows, 1);
}

TEST(AdsManagerTest, AnInterstitialShowsWhenReadyElseOnlyLoadsAndReloadsWhenClosed) {
    AdsScene s;
    const int loads = s.net.interstitial.loads;
    s.ads.ShowInterstitial();
    EXPECT_EQ(s.net.interstitial.shows, 0);
    // Asking without a ready ad costs one load. The successful show adds none, and closing the ad
    // adds the second, hence loads + 2 at the end.
    EXPECT_EQ(s.net.interstitial.loads, loads + 1);
    s.net.FinishInterstitialLoad();
    s.ads.ShowInterstitial();
    EXPECT_EQ(s.net.interstitial.shows, 1);
    EXPECT_TRUE(s.ads.interstitialShowing());
    s.net.DismissInterstitial();
    EXPECT_FALSE(s.ads.interstitialShowing());
    EXPECT_EQ(s.net.interstitial.loads, loads + 2);
}

TEST(AdsManagerTest, EveryPaidImpressionSendsAdImpressionWithItsSixParametersInOrder) {
    AdsScene s;
    s.net.FinishRewardedLoad();
    s.ads.ShowRewarded({}, RewardedTypes::none);
    const auto& events = s.game.services().analytics->events;
    ASSERT_FALSE(events.empty());
    // The impression has to be the latest event once ShowRewarded returns; neither a reward nor a
    // dismissal is needed to send it.
    const auto& e = events.back();
    EXPECT_EQ(e.name, "ad_impression");
    using V = platform::AnalyticsSink::Value;
    // In this order, whatever the names' alphabetical order.
    std::vector<std::string> names;
    for (const auto& [name, value] : e.params) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                               "currency"}));
    // Fatal, unlike the name check above, because the lines below index into the parameters.
    ASSERT_EQ(e.params.size(), 6u);
    EXPECT_EQ(e.params[0].second, V(std::string("house")));
    EXPECT_EQ(e.params[1].second, V(std::string("FakeNetwork")));
    EXPECT_EQ(e.params[3].second, V(std::string("REWARDED")));
    EXPECT_EQ(e.params[4].second, V(0.0125));
    EXPECT_EQ(e.params[5].second, V(std::string("USD")));
}

TEST(AdsManagerTest, TheNoAdsPeriodHidesBannerAndInterstitialsButNeverRewardedVideos) {
    AdsScene s;
    // Both ads are made ready before the period starts, so an interstitial that does not show is
    // held back by the period and not by a missing load.
    s.net.FinishInterstitialLoad();
    s.net.FinishRewardedLoad();
    NoAdsManager::instance->AddAbility(10);
    EXPECT_FALSE(s.net.bannerShown);
    // The banner must stay hidden even when it is asked for explicitly during the period.
    s.ads.ShowBanner();
    EXPECT_FALSE(s.net.bannerShown);
    s.ads.ShowInterstitial();
    EXPECT_EQ(s.net.interstitial.shows, 0);
    int runs = 0;
    s.ads.ShowRewarded([&runs] { ++runs; }, RewardedTypes::none);
    s.net.WatchRewardedToEnd();
    s.game.Advance(0.1f);
    EXPECT_EQ(runs, 1);
}

}  // namespace

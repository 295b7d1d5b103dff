/*
 * Drives the built-in ad network on simulated time and checks what it asks its view to show and
 * which events it raises. House connects a network to a recording view and writes the events it
 * listens to into a log as short texts. A test loads an ad, runs time forward, shows the ad and
 * then closes it through the callback that the view was given. The order matters, since an ad is
 * ready only some time after its load.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Settings.h"
#include "platform/services/HouseAdNetwork.h"

namespace {

using platform::AdInfo;
using platform::HouseAdNetwork;
using platform::HouseAdView;

// Records what the network asks its screens to show.
struct RecordingView : HouseAdView {
    bool banner = false;
    bool open = false;
    FullScreen kind = FullScreen::Interstitial;
    // Stays -1 until the network reports a countdown.
    int secondsLeft = -1;
    bool closeVisible = false;
    // Calling this is the user pressing the close button. The network may ignore it, so a call
    // does not by itself mean that the ad is gone.
    std::function<void()> close;
    void ShowBanner(const std::string&) override { banner = true; }
    void HideBanner() override { banner = false; }
    void OpenFullScreen(FullScreen k, const std::string&, std::function<void()> onClose, std::function<void()>) override {
        open = true;
        kind = k;
        close = std::move(onClose);
    }
    void SetSecondsLeft(int s) override { secondsLeft = s; }
    void SetCloseVisible(bool v) override { closeVisible = v; }
    void CloseFullScreen() override { open = false; }
};

// The view is declared before the network and so outlives it. The event handlers capture this, so
// a House must stay where it was built.
struct House {
    RecordingView view;
    HouseAdNetwork net;
    std::vector<std::string> log;
    explicit House(HouseAdNetwork::Options o = {}) : net(std::move(o)) {
        net.SetView(&view);
        auto& e = net.events;
        e.onRewardedAdLoaded = [this](auto&, auto&) { log.push_back("rewarded loaded"); };
        e.onRewardedAdLoadFailed = [this](auto&, int code) { log.push_back("rewarded failed " + std::to_string(code)); };
        e.onRewardedAdReceivedReward = [this](auto&, auto&) { log.push_back("reward"); };
        e.onRewardedAdDismissed = [this](auto&, auto&) { log.push_back("rewarded dismissed"); };
        e.onInterstitialDismissed = [this](auto&, auto&) { log.push_back("interstitial dismissed"); };
        e.onAdRevenuePaid = [this](auto&, const AdInfo& info) { log.push_back("paid " + info.format); };
        // Comes last, so that the view and the handlers are in place before the network can report
        // anything.
        net.Initialize([this] { log.push_back("initialised"); });
    }
    // Advances in steps of a sixtieth of a second, like frames. Rounding in the sum can shift the
    // end by a step, so the tests keep clear of exact limits, for example 15.5 seconds for a
    // countdown of 15.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) net.Update(1.0f / 60);
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

TEST(HouseAdNetworkTest, ARewardedAdEarnsOnlyWhenItsCountdownRunsOut) {
    // One close comes well before the end of the countdown and one just after it. Both are
    // dismissed and paid for, and only the second earns the reward.
    for (float closeAfter : {5.0f, 15.5f}) {
        HouseAdNetwork::Options o;
        o.rewardedSeconds = 15;
        House h(o);
        // Gives the network time to start before the first load.
        h.Run(1);
        h.net.LoadRewardedAd("r");
        h.Run(2);
        ASSERT_TRUE(h.net.IsRewardedAdReady("r"));
        h.net.ShowRewardedAd("r");
        EXPECT_TRUE(h.view.open);
        EXPECT_EQ(h.view.kind, HouseAdView::FullScreen::Rewarded);
        EXPECT_TRUE(h.view.closeVisible);  // closing early is allowed; it earns nothing
        EXPECT_EQ(h.view.secondsLeft, 15);
        h.Run(closeAfter);
        h.view.close();
        EXPECT_FALSE(h.view.open);
        EXPECT_EQ(h.Logged("reward"), closeAfter > 15) << closeAfter;
        EXPECT_TRUE(h.Logged("rewarded dismissed"));
        EXPECT_TRUE(h.Logged("paid REWARDED"));
        EXPECT_FALSE(h.net.IsRewardedAdReady("r"));  // one ad, one show
    }
}

TEST(HouseAdNetworkTest, AnInterstitialCanBeClosedOnlyOnceItsCloseButtonShows) {
    HouseAdNetwork::Options o;
    o.interstitialCloseSeconds = 5;
    House h(o);
    h.Run(1);
    h.net.LoadInterstitial("i");
    h.Run(2);
    h.net.ShowInterstitial("i");
    EXPECT_FALSE(h.view.closeVisible);
    h.Run(4);
    // At 4 of 5 seconds the button is not shown yet, so this call must change nothing.
    h.view.close();
    EXPECT_TRUE(h.view.open);
    // Brings the total to 5.1 seconds, just past the limit.
    h.Run(1.1f);
    EXPECT_TRUE(h.view.closeVisible);
    h.view.close();
    EXPECT_FALSE(h.view.open);
    EXPECT_TRUE(h.Logged("interstitial dismissed"));
}

TEST(HouseAdNetworkTest, TheSettingsMakeTheFirstLoadsFailOrGoUnfilled) {
    HouseAdNetwork::Options o;
    o.failLoads = 2;
    House failing(o);
    failing.Run(1);
    // The first two loads use up failLoads and the third succeeds. Running 2 seconds after each
    // lets its answer arrive before the next load begins.
    for (int i = 0; i < 3; ++i) {
        failing.net.LoadRewardedAd("r");
        failing.Run(2);
    }
    EXPECT_EQ(std::count(failing.log.begin(), failing.log.end(), "rewarded failed -1009"), 2);
    EXPECT_TRUE(failing.net.IsRewardedAdReady("r"));

    o.failLoads = 0;
    // With a fill of 0 a load ends without an ad, reported under a different code than a failed
    // load.
    o.fill = 0;
    House empty(o);
    empty.Run(1);
    empty.net.LoadRewardedAd("r");
    empty.Run(2);
    EXPECT_TRUE(empty.Logged("rewarded failed 204"));

    // The options are read from the "house" object inside "ads".
    const platform::Settings settings(nlohmann::json{
        {"ads", {{"house", {{"loadDelaySeconds", 3}, {"failLoads", 4}, {"fill", 0.5}, {"rewardedSeconds", 20}}}}}});
    const auto read = HouseAdNetwork::OptionsFrom(settings);
    EXPECT_FLOAT_EQ(read.loadDelaySeconds, 3);
    EXPECT_EQ(read.failLoads, 4);
    EXPECT_DOUBLE_EQ(read.fill, 0.5);
    EXPECT_FLOAT_EQ(read.rewardedSeconds, 20);
}

TEST(HouseAdNetworkTest, TheBannerShowsOnceLoadedAndWantedAndPaysOnce) {
    House h;
    h.Run(1);
    h.net.CreateBanner("b", platform::AdNetwork::BannerPosition::BottomCenter);
    // Asked for before the load is done, the banner stays hidden and the wish is kept. It then
    // appears without a second call.
    h.net.ShowBanner("b");
    EXPECT_FALSE(h.view.banner);
    h.Run(2);
    EXPECT_TRUE(h.view.banner);
    h.net.HideBanner("b");
    EXPECT_FALSE(h.view.banner);
    h.net.ShowBanner("b");
    EXPECT_TRUE(h.view.banner);
    // Hiding and showing the same loaded banner again does not pay a second time.
    EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "paid BANNER"), 1);
}

}  // namespace

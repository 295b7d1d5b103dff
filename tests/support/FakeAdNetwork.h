/*
 * Stands in for a real ad network and leaves the timing to the test. Load calls mark a kind of ad
 * as loading, the Finish calls make it ready or report a failure, a show call uses it up, and the
 * reward and dismiss calls end it. The game hears of each step through the callbacks in events,
 * which run inside the call that causes them.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/services/AdNetwork.h"

namespace platform {

// An ad network the test drives by hand: initialisation comes on the first
// Update; every load waits until the test finishes it (FinishRewardedLoad,
// FinishInterstitialLoad); a shown rewarded video waits for EarnReward and
// Dismiss. Calls are recorded.
class FakeAdNetwork : public AdNetwork {
public:
    // State of one kind of ad. The two counters never go down; the flags follow the ad from load
    // to dismissal.
    struct Kind {
        int loads = 0;       // load calls
        bool loading = false;
        bool ready = false;
        bool showing = false;
        int shows = 0;
    };
    Kind interstitial, rewarded;
    bool initialized = false;
    // Set to false to hold initialisation back for as long as a test needs.
    bool initializeOnUpdate = true;
    std::function<void()> onInitialized;
    bool bannerCreated = false, bannerShown = false;
    std::string sdkKey;
    // A test sees these change when the game passes the opposite values to the setters.
    bool consent = false, doNotSell = true;
    AdInfo info{"FakeNetwork", "", "REWARDED", 0.0125};

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void SetHasUserConsent(bool granted) override { consent = granted; }
    void SetDoNotSell(bool value) override { doNotSell = value; }
    void Initialize(std::function<void()> done) override { onInitialized = std::move(done); }
    bool IsInitialized() const override { return initialized; }
    void CreateBanner(const std::string&, BannerPosition) override { bannerCreated = true; }
    void SetBannerBackgroundColor(const std::string&, Color) override {}
    void ShowBanner(const std::string&) override { bannerShown = true; }
    void HideBanner(const std::string&) override { bannerShown = false; }

    void LoadInterstitial(const std::string&) override { Load(interstitial); }
    bool IsInterstitialReady(const std::string&) const override { return interstitial.ready; }
    void ShowInterstitial(const std::string& unit) override {
        // Without a loaded ad the failure is reported and nothing changes, so the show is not
        // counted.
        if (!interstitial.ready) return Fire(events.onInterstitialDisplayFailed, unit);
        // An ad serves one show. The flags change before the callbacks run, so a callback that
        // asks for the next load finds the ad used up.
        interstitial.ready = false;
        interstitial.showing = true;
        ++interstitial.shows;
        Fire(events.onInterstitialDisplayed, unit);
        Fire(events.onAdRevenuePaid, unit);
    }
    void LoadRewardedAd(const std::string&) override { Load(rewarded); }
    bool IsRewardedAdReady(const std::string&) const override { return rewarded.ready; }
    void ShowRewardedAd(const std::string& unit) override {
        if (!rewarded.ready) return Fire(events.onRewardedAdDisplayFailed, unit);
        rewarded.ready = false;
        rewarded.showing = true;
        ++rewarded.shows;
        Fire(events.onRewardedAdDisplayed, unit);
        Fire(events.onAdRevenuePaid, unit);
    }
    void Update(float) override {
        // Runs the callback once, and not before Initialize has provided it. The flag is set
        // first, so IsInitialized is already true inside the callback.
        if (initialized || !initializeOnUpdate || !onInitialized) return;
        initialized = true;
        onInitialized();
    }

    // Test controls.
    void FinishRewardedLoad(bool filled = true) {
        rewarded.loading = false;
        rewarded.ready = filled;
        if (filled) Fire(events.onRewardedAdLoaded, "");
        else if (events.onRewardedAdLoadFailed) events.onRewardedAdLoadFailed("", 204);
    }
    void FinishInterstitialLoad(bool filled = true) {
        interstitial.loading = false;
        interstitial.ready = filled;
        if (filled) Fire(events.onInterstitialLoaded, "");
        else if (events.onInterstitialLoadFailed) events.onInterstitialLoadFailed("", 204);
    }
    void EarnReward() { Fire(events.onRewardedAdReceivedReward, ""); }
    // Called without EarnReward, this is a video closed before its reward.
    void DismissRewarded() {
        rewarded.showing = false;
        Fire(events.onRewardedAdDismissed, "");
    }
    // The reward arrives before the dismissal, while the video still counts as showing.
    void WatchRewardedToEnd() {
        EarnReward();
        DismissRewarded();
    }
    void DismissInterstitial() {
        interstitial.showing = false;
        Fire(events.onInterstitialDismissed, "");
    }

private:
    static void Load(Kind& kind) {
        ++kind.loads;
        // A load while an ad is ready is counted but starts nothing.
        if (!kind.ready) kind.loading = true;
    }
    void Fire(const AdEvents::Unit& callback, const std::string& unit) {
        // Events the game has not subscribed to are skipped; calling an empty std::function would
        // throw.
        if (callback) callback(unit, info);
    }
};

}  // namespace platform

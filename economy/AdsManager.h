#pragma once
#include <functional>
#include <memory>
#include <string>

#include "economy/RewardedTypes.h"
#include "platform/SingletonBehaviour.h"
#include "platform/services/AdNetwork.h"

namespace Scripts::Manager {

// The game's door to the ad network: sets it up, keeps one interstitial and
// one rewarded video loaded (retrying failed loads after 2, 4, ... 64 s,
// each kind with its own counter), shows the banner and the ads on request
// and runs a rewarded video's completion only when its reward was earned.
// Every paid impression is reported to analytics. The no-ads period hides
// the banner and interstitials, never rewarded videos.
class AdsManager : public platform::SingletonBehaviour<AdsManager> {
public:
    static constexpr int kMaxBackoffExponent = 6;

    // The network's settings (from "ads.*" of the deployment settings).
    std::string sdkKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;

    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    RewardedTypes rewardType = RewardedTypes::none;
    std::function<void()> OnRewardedShown;
    bool rewardedAdRewardEarned = false;

    // Set by the scene builder (or a test) before the first frame.
    void UseNetwork(std::shared_ptr<platform::AdNetwork> network) { network_ = std::move(network); }
    platform::AdNetwork* network() const { return network_.get(); }

    void ShowInterstitial();
    bool IsRewardedReady();
    // `onShown` runs only when the reward was earned, at the end of the frame
    // in which the video was closed; without a ready video it never runs.
    void ShowRewarded(const std::function<void()>& onShown, RewardedTypes rewardedType);
    void ShowBanner();
    void HideBanner();
    void LoadInterstitial();
    void LoadRewardedAd();
    // The wait before the next load after `attempt` failures in a row.
    static float RetryDelaySeconds(int attempt);

    // Network callbacks.
    void OnInitialized();
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const platform::AdInfo& info);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDisplayFailedEvent(const std::string& adUnitId, const platform::AdInfo& info);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const platform::AdInfo& info);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const platform::AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const platform::AdInfo& info);
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const platform::AdInfo& info);
    void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
    void OnInterstitialDisplayFailedEvent(const std::string& adUnitId, const platform::AdInfo& info);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& info);
    void OnInterstitialDismissedEvent(const std::string& adUnitId, const platform::AdInfo& info);
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const platform::AdInfo& info);
    void OnBannerAdLoadFailedEvent(const std::string& adUnitId, int errorCode);
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& info);

    // What the screens show (the driver's `state`).
    bool initialized() const { return initialized_; }
    bool bannerCreated() const { return bannerCreated_; }
    bool bannerLoaded() const { return bannerLoaded_; }
    bool bannerShown() const { return bannerCreated_ && bannerWanted_; }
    bool interstitialShowing() const { return interstitialShowing_; }
    bool rewardedShowing() const { return rewardedShowing_; }
    bool interstitialLoaded() const;
    bool rewardedLoaded() const;

    // The banner set-up of start-up (once per run): also done when a no-ads
    // period that was running at start ends.
    void SetUpBanner();

    void Start() override;
    void Update() override;

private:
    void ScheduleRetry(bool rewarded, int& attempt, platform::RoutineHandle& retry, int errorCode);
    platform::Routine LoadLater(bool rewarded, float seconds);
    platform::Routine RunCompletionAtEndOfFrame(std::function<void()> completion);
    void SetUpRewarded();
    void SetUpInterstitial();
    static bool NoAdsRunning();

    std::shared_ptr<platform::AdNetwork> network_;
    bool initialized_ = false;
    bool bannerCreated_ = false;
    bool bannerWanted_ = false;
    bool bannerLoaded_ = false;
    bool interstitialSetUp_ = false;
    bool interstitialShowing_ = false;
    bool rewardedShowing_ = false;
    platform::RoutineHandle interstitialRetry_;
    platform::RoutineHandle rewardedRetry_;
};

}  // namespace Scripts::Manager

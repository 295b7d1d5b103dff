#pragma once
#include <functional>
#include <string>

#include "platform/Math.h"

namespace platform {

// What an ad network tells about one ad it loaded or showed.
struct AdInfo {
    std::string networkName;
    std::string adUnitIdentifier;
    std::string format;  // "BANNER", "INTER" or "REWARDED"
    double revenue = 0;
};

// The callbacks of an ad network. Each carries the ad unit identifier and,
// where there is an ad, its data. They are delivered on the main loop, from
// Update() or from inside the call that caused them.
struct AdEvents {
    using Unit = std::function<void(const std::string& adUnitId, const AdInfo& info)>;
    using Failure = std::function<void(const std::string& adUnitId, int errorCode)>;

    Unit onRewardedAdLoaded;
    Failure onRewardedAdLoadFailed;
    Unit onRewardedAdDisplayFailed;
    Unit onRewardedAdDisplayed;
    Unit onRewardedAdClicked;
    Unit onRewardedAdDismissed;
    Unit onRewardedAdReceivedReward;

    Unit onInterstitialLoaded;
    Failure onInterstitialLoadFailed;
    Unit onInterstitialDisplayFailed;
    Unit onInterstitialDisplayed;
    Unit onInterstitialDismissed;

    Unit onBannerAdLoaded;
    Failure onBannerAdLoadFailed;

    Unit onAdRevenuePaid;
};

// An ad network: a banner at a screen position, and full-screen
// interstitials and rewarded videos that are loaded, asked whether ready and
// shown. One loaded ad of each kind at a time.
class AdNetwork {
public:
    enum class BannerPosition { BottomCenter, TopCenter };

    virtual ~AdNetwork() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetHasUserConsent(bool granted) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    // Starts the network; `onInitialized` runs once it is ready.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    // Runs the network's clock; `seconds` of real time passed since the last call.
    virtual void Update(float seconds) = 0;

    // The callbacks; the game registers its handlers here.
    AdEvents events;
};

}  // namespace platform

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/HouseAdView.h"

namespace platform {

class Settings;

// The desktop ad network: the game's own house ads (creatives that promote
// its features), shown inside the game through a HouseAdView. Loads take a
// set time and may fail or go unfilled, as set in the settings, so the
// game's retry path can be seen. An interstitial's close button appears
// after a few seconds; a rewarded ad counts down and earns its reward only
// when the count reaches zero (closing it early earns nothing).
class HouseAdNetwork : public AdNetwork {
public:
    struct Options {
        float initializeSeconds = 0.5f;
        float loadDelaySeconds = 1.5f;
        int failLoads = 0;         // the first loads of each kind that fail
        double fill = 1.0;         // chance that a load finds an ad
        float interstitialCloseSeconds = 5;
        float rewardedSeconds = 15;
        double revenue = 0;        // what one house impression is worth
        std::vector<std::string> creatives = {"challenge", "language", "spinwheel"};
        uint32_t seed = 0;         // 0: a random seed
    };
    static constexpr const char* kNetworkName = "HouseAds";
    static constexpr int kNoFillError = 204;
    static constexpr int kNetworkError = -1009;

    explicit HouseAdNetwork(Options options);
    // Options from "ads.house.*" of the settings.
    static Options OptionsFrom(const Settings& settings);

    void SetView(HouseAdView* view) { view_ = view; }

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void SetHasUserConsent(bool granted) override { consent_ = granted; }
    void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string&, Color color) override { bannerBackground_ = color; }
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override { Load(interstitial_, adUnitId); }
    bool IsInterstitialReady(const std::string&) const override { return interstitial_.ready; }
    void ShowInterstitial(const std::string& adUnitId) override { Show(interstitial_, adUnitId); }

    void LoadRewardedAd(const std::string& adUnitId) override { Load(rewarded_, adUnitId); }
    bool IsRewardedAdReady(const std::string&) const override { return rewarded_.ready; }
    void ShowRewardedAd(const std::string& adUnitId) override { Show(rewarded_, adUnitId); }

    void Update(float seconds) override;

    // What the screens show now.
    bool bannerVisible() const { return bannerVisible_; }
    bool showingInterstitial() const { return interstitial_.showing; }
    bool showingRewarded() const { return rewarded_.showing; }
    // Whole seconds left on the rewarded ad being shown (-1 when none shows).
    int rewardedSecondsLeft() const;
    const Options& options() const { return options_; }

private:
    enum class Kind { Interstitial, Rewarded };
    struct FullScreenAd {
        explicit FullScreenAd(Kind k) : kind(k) {}
        Kind kind;
        std::string unit;
        bool loading = false;
        float loadLeft = 0;
        int loadsMade = 0;
        bool ready = false;
        std::string creative;
        bool showing = false;
        float showLeft = 0;  // to the close button (interstitial) or the reward (rewarded)
        bool rewarded = false;
    };
    AdInfo InfoOf(const FullScreenAd& ad) const;
    void Load(FullScreenAd& ad, const std::string& unit);
    void FinishLoad(FullScreenAd& ad);
    void Show(FullScreenAd& ad, const std::string& unit);
    void Close(FullScreenAd& ad);
    void Click(FullScreenAd& ad);
    void Tick(FullScreenAd& ad, float seconds);
    void RefreshBanner();
    const std::string& NextCreative();

    Options options_;
    Random random_;
    HouseAdView* view_ = nullptr;
    std::string sdkKey_;
    bool consent_ = false;
    bool doNotSell_ = false;
    std::function<void()> onInitialized_;
    bool initializing_ = false;
    float initializeLeft_ = 0;
    bool initialized_ = false;

    std::string bannerUnit_;
    Color bannerBackground_ = Color::White();
    bool bannerCreated_ = false;
    float bannerLoadLeft_ = 0;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
    bool bannerVisible_ = false;
    bool bannerPaid_ = false;
    std::string bannerCreative_;

    FullScreenAd interstitial_{Kind::Interstitial};
    FullScreenAd rewarded_{Kind::Rewarded};
    size_t nextCreative_ = 0;
};

}  // namespace platform

#include "economy/AdsManager.h"

#include <cmath>
#include <exception>

#include "economy/NoAdsManager.h"
#include "economy/RewardedPanelController.h"
#include "services/AnalyticsService.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Settings.h"

namespace Scripts::Manager {

using platform::AdInfo;

namespace {
// The SDK's callbacks come in on the main loop but may outlive this run's
// manager: each looks the manager up again.
template <class... Args>
std::function<void(Args...)> To(void (AdsManager::*handler)(Args...)) {
    return [handler](Args... args) {
        if (auto* ads = AdsManager::instance) (ads->*handler)(args...);
    };
}
}  // namespace

float AdsManager::RetryDelaySeconds(int attempt) {
    int exponent = attempt < 0 ? 0 : attempt > kMaxBackoffExponent ? kMaxBackoffExponent : attempt;
    return static_cast<float>(1 << exponent);
}

bool AdsManager::NoAdsRunning() { return NoAdsManager::instance && NoAdsManager::instance->IsAbilityActive(); }

void AdsManager::Start() {
    const auto& settings = platform::Settings::Current();
    if (sdkKey.empty()) sdkKey = settings.String("ads.sdkKey");
    if (bannerAdUnitId.empty()) bannerAdUnitId = settings.String("ads.bannerAdUnitId");
    if (interstitialAdUnitId.empty()) interstitialAdUnitId = settings.String("ads.interstitialAdUnitId");
    if (rewardedAdUnitId.empty()) rewardedAdUnitId = settings.String("ads.rewardedAdUnitId");
    if (!network_) return platform::Log::Warning("ads: no ad network");
    network_->SetSdkKey(sdkKey);
    network_->SetHasUserConsent(true);
    network_->SetDoNotSell(false);
    network_->Initialize([] {
        if (auto* ads = AdsManager::instance) ads->OnInitialized();
    });
}

void AdsManager::Update() {
    if (network_) network_->Update(scene().time().unscaledDeltaTime());
}

void AdsManager::OnInitialized() {
    if (initialized_) return;
    initialized_ = true;
    SetUpRewarded();
    if (NoAdsRunning()) return;
    SetUpBanner();
    SetUpInterstitial();
}

void AdsManager::SetUpRewarded() {
    auto& e = network_->events;
    e.onRewardedAdLoaded = To(&AdsManager::OnRewardedAdLoadedEvent);
    e.onRewardedAdLoadFailed = To(&AdsManager::OnRewardedAdFailedEvent);
    e.onRewardedAdDisplayFailed = To(&AdsManager::OnRewardedAdDisplayFailedEvent);
    e.onRewardedAdDisplayed = To(&AdsManager::OnRewardedAdDisplayedEvent);
    e.onRewardedAdClicked = To(&AdsManager::OnRewardedAdClickedEvent);
    e.onRewardedAdDismissed = To(&AdsManager::OnRewardedAdDismissedEvent);
    e.onRewardedAdReceivedReward = To(&AdsManager::OnRewardedAdReceivedRewardEvent);
    e.onAdRevenuePaid = To(&AdsManager::OnAdRevenuePaidEvent);
    LoadRewardedAd();
}

void AdsManager::SetUpBanner() {
    if (bannerCreated_ || !network_ || !initialized_) return;
    auto& e = network_->events;
    e.onBannerAdLoaded = To(&AdsManager::OnBannerAdLoadedEvent);
    e.onBannerAdLoadFailed = To(&AdsManager::OnBannerAdLoadFailedEvent);
    e.onAdRevenuePaid = To(&AdsManager::OnAdRevenuePaidEvent);
    network_->CreateBanner(bannerAdUnitId, platform::AdNetwork::BannerPosition::BottomCenter);
    network_->SetBannerBackgroundColor(bannerAdUnitId, platform::Color(1, 1, 1, 0));
    bannerCreated_ = true;
    ShowBanner();
}

void AdsManager::SetUpInterstitial() {
    if (interstitialSetUp_) return;
    interstitialSetUp_ = true;
    auto& e = network_->events;
    e.onInterstitialLoaded = To(&AdsManager::OnInterstitialLoadedEvent);
    e.onInterstitialLoadFailed = To(&AdsManager::OnInterstitialFailedEvent);
    e.onInterstitialDisplayFailed = To(&AdsManager::OnInterstitialDisplayFailedEvent);
    e.onInterstitialDisplayed = To(&AdsManager::OnInterstitialDisplayedEvent);
    e.onInterstitialDismissed = To(&AdsManager::OnInterstitialDismissedEvent);
    e.onAdRevenuePaid = To(&AdsManager::OnAdRevenuePaidEvent);
    LoadInterstitial();
}

void AdsManager::ShowBanner() {
    if (NoAdsRunning()) return;
    bannerWanted_ = true;
    if (network_ && bannerCreated_) network_->ShowBanner(bannerAdUnitId);
}

void AdsManager::HideBanner() {
    bannerWanted_ = false;
    if (network_ && bannerCreated_) network_->HideBanner(bannerAdUnitId);
}

void AdsManager::LoadInterstitial() {
    if (network_ && initialized_) network_->LoadInterstitial(interstitialAdUnitId);
}

void AdsManager::LoadRewardedAd() {
    if (network_ && initialized_) network_->LoadRewardedAd(rewardedAdUnitId);
}

bool AdsManager::interstitialLoaded() const {
    return network_ && initialized_ && network_->IsInterstitialReady(interstitialAdUnitId);
}

bool AdsManager::rewardedLoaded() const {
    return network_ && initialized_ && network_->IsRewardedAdReady(rewardedAdUnitId);
}

void AdsManager::ShowInterstitial() {
    platform::Log::Info("interstitial requested");
    if (NoAdsRunning()) return;
    if (!interstitialLoaded()) return LoadInterstitial();
    network_->ShowInterstitial(interstitialAdUnitId);
}

bool AdsManager::IsRewardedReady() {
    try {
        if (rewardedLoaded()) return true;
        LoadRewardedAd();
        return false;
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Exception : ") + e.what());
        return false;
    }
}

void AdsManager::ShowRewarded(const std::function<void()>& onShown, RewardedTypes rewardedType) {
    rewardType = rewardedType;
    // A second request while a video shows would take over its completion.
    if (rewardedShowing_ || !IsRewardedReady()) {
        if (!rewardedShowing_) LoadRewardedAd();
        return;
    }
    OnRewardedShown = onShown;
    rewardedAdRewardEarned = false;
    network_->ShowRewardedAd(rewardedAdUnitId);
}

void AdsManager::ScheduleRetry(bool rewarded, int& attempt, platform::RoutineHandle& retry, int errorCode) {
    ++attempt;
    const float wait = RetryDelaySeconds(attempt);
    platform::Log::Info(std::string(rewarded ? "rewarded ad" : "interstitial") + " failed to load (" +
                        std::to_string(errorCode) + "); next load in " + std::to_string(static_cast<int>(wait)) + " s");
    StopRoutine(retry);
    retry = StartRoutine(LoadLater(rewarded, wait));
}

platform::Routine AdsManager::LoadLater(bool rewarded, float seconds) {
    co_await platform::WaitSeconds(seconds);
    if (rewarded) LoadRewardedAd();
    else LoadInterstitial();
}

platform::Routine AdsManager::RunCompletionAtEndOfFrame(std::function<void()> completion) {
    co_await platform::EndOfFrame();
    try {
        if (completion) completion();
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Exception : ") + e.what());
    }
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) { rewardedRetryAttempt = 0; }

void AdsManager::OnRewardedAdFailedEvent(const std::string&, int errorCode) {
    ScheduleRetry(true, rewardedRetryAttempt, rewardedRetry_, errorCode);
}

void AdsManager::OnRewardedAdDisplayFailedEvent(const std::string&, const AdInfo&) {
    rewardedShowing_ = false;
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) { rewardedShowing_ = true; }

void AdsManager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const AdInfo&) { rewardedAdRewardEarned = true; }

void AdsManager::OnRewardedAdDismissedEvent(const std::string&, const AdInfo&) {
    rewardedShowing_ = false;
    if (rewardedAdRewardEarned) {
        rewardedAdRewardEarned = false;
        // The completion runs once: it is taken from the manager here.
        auto completion = std::exchange(OnRewardedShown, nullptr);
        StartRoutine(RunCompletionAtEndOfFrame(std::move(completion)));
    } else {
        OnRewardedShown = nullptr;
        if (rewardType == RewardedTypes::AfterShopClosed)
            if (auto* panel = Controller::RewardedPanelController::instance) panel->EnableButton();
    }
    LoadRewardedAd();
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) { interstitialRetryAttempt = 0; }

void AdsManager::OnInterstitialFailedEvent(const std::string&, int errorCode) {
    ScheduleRetry(false, interstitialRetryAttempt, interstitialRetry_, errorCode);
}

void AdsManager::OnInterstitialDisplayFailedEvent(const std::string&, const AdInfo&) {
    interstitialShowing_ = false;
    LoadInterstitial();
}

void AdsManager::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) { interstitialShowing_ = true; }

void AdsManager::OnInterstitialDismissedEvent(const std::string&, const AdInfo&) {
    interstitialShowing_ = false;
    LoadInterstitial();
}

void AdsManager::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) { bannerLoaded_ = true; }

void AdsManager::OnBannerAdLoadFailedEvent(const std::string&, int) {}

void AdsManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info) {
    try {
        if (auto* analytics = Service::AnalyticsService::instance)
            analytics->SendAdImpression(info.networkName, adUnitId, info.format, info.revenue);
    } catch (...) {
    }
}

}  // namespace Scripts::Manager

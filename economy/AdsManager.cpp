#include "economy/AdsManager.h"

#include <string>

#include "platform/Log.h"

namespace Scripts::Manager {

void AdsManager::ShowInterstitial() { platform::Log::Info("interstitial requested"); }

void AdsManager::ShowRewarded(const std::function<void()>& onShown, RewardedTypes rewardedType) {
    platform::Log::Info("rewarded video shown (type " + std::to_string(static_cast<int>(rewardedType)) + ")");
    if (onShown) onShown();
}

}  // namespace Scripts::Manager

#pragma once
#include <functional>

#include "economy/RewardedTypes.h"
#include "platform/SingletonBehaviour.h"

namespace Scripts::Manager {

// The ad door the level flows call. Until the ad network is in, it stands
// in: an interstitial request is only logged, and a rewarded video counts
// as ready and watched at once, so the paid retry of a lost level works.
class AdsManager : public platform::SingletonBehaviour<AdsManager> {
public:
    void ShowInterstitial();
    bool IsRewardedReady() const { return true; }
    // `onShown` runs only when the reward was earned.
    void ShowRewarded(const std::function<void()>& onShown, RewardedTypes rewardedType);
};

}  // namespace Scripts::Manager

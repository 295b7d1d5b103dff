#pragma once
#include <functional>

#include "platform/SingletonBehaviour.h"

namespace Scripts::Controller {

class RewardedButtonPanel;

// The game page's video offer beside the boosters: shown with the booster
// buttons from the player's first finished level on, hidden at level end.
// A watched video adds "RewardedVideoCost" coins, twice that through the 2x button.
class RewardedButtonController : public platform::SingletonBehaviour<RewardedButtonController> {
public:
    static constexpr const char* kTutorialShowKey = "RewardedButtonTutorialShow";
    static constexpr float kHideSeconds = 0.35f;
    static constexpr float kTutorialDelay = 1.75f;
    static constexpr float kEnableCheckSeconds = 0.3f;

    int firstAppearIndex = 1;
    int unlockIndex = 1;
    int _rewardedConst = 25;
    RewardedButtonPanel* rewardedButtonPanel = nullptr;
    // The tutorial step the offer asks for; none is defined for it today.
    std::function<void()> requestTutorialStep;

    void ShowButton(float delay);
    void HideButton();
    void OpenButton(float delay);
    // 0: the plain button, 1: the 2x button.
    void ShowRewardedAd(int rewardedType);
    void EnableButton();

private:
    platform::Routine EnableWhenReady();
    platform::Routine TutorialLater();
    void SetWatchButtonsInteractable(bool interactable);
    platform::RoutineHandle enable_;
};

}  // namespace Scripts::Controller

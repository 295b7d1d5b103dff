#pragma once
#include "platform/Behaviour.h"

namespace platform {
class Text;
}

namespace Scripts::Controller {

class RewardedButtonHelper;
class TimeImageController;

// The game page's video panel: one of three buttons at a time. The plain
// video for coins; 1 to 5 s after the level starts, for 10 s, the video for
// double coins with its filling timer ring; and now and then, for 5 s, the
// way to the spin wheel (never in place of the 2x button).
class RewardedButtonPanel : public platform::Behaviour {
public:
    RewardedButtonHelper* rewardedDefaultButton = nullptr;
    RewardedButtonHelper* rewarded2XButton = nullptr;
    RewardedButtonHelper* spinWheelButton = nullptr;
    RewardedButtonHelper* _activeButton = nullptr;
    int rewardedConst = 25;
    platform::Text* rewardedConstText = nullptr;
    platform::Text* rewarded2XConstText = nullptr;
    TimeImageController* timeImage = nullptr;  // the 2x button's ring
    float show2xRewardedMinTime = 1;
    float show2xRewardedMaxTime = 5;
    float show2xRewardedCloseTime = 10;
    float spinWheelCloseTime = 5;
    float spinOpenedMinTime = 3;
    float spinOpenedMaxTime = 10;
    platform::RoutineHandle _twoXRewarded;
    platform::RoutineHandle _spinWheel;

    void ShowButton();
    void HideButton();
    platform::Routine Open2xRewardedButton();
    platform::Routine OpenSpinWheelButton();
    void SwitchTo(RewardedButtonHelper* button);

private:
    void RestartSpinWheelCycle();
};

}  // namespace Scripts::Controller

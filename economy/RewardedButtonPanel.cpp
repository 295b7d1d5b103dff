#include "economy/RewardedButtonPanel.h"

#include "economy/AdsManager.h"
#include "economy/RewardedButtonHelper.h"
#include "economy/TimeImageController.h"
#include "services/RemoteConfigService.h"
#include "platform/Element.h"
#include "platform/Random.h"
#include "platform/ui/Text.h"

namespace Scripts::Controller {

namespace {
constexpr float kSwitchScaleSeconds = 0.35f;
}

void RewardedButtonPanel::SwitchTo(RewardedButtonHelper* button) {
    if (_activeButton == button) return;
    if (_activeButton) _activeButton->InActive(kSwitchScaleSeconds);
    _activeButton = button;
    if (button) button->Active();
}

void RewardedButtonPanel::ShowButton() {
    for (auto* b : {rewardedDefaultButton, rewarded2XButton, spinWheelButton})
        if (b) b->element().SetActive(false);
    _activeButton = nullptr;
    auto* config = Service::RemoteConfigService::instance;
    rewardedConst = config ? config->RewardedVideoCost : 25;
    if (rewardedConstText) rewardedConstText->SetText("+" + std::to_string(rewardedConst));
    if (rewarded2XConstText) rewarded2XConstText->SetText("+" + std::to_string(2 * rewardedConst));
    SwitchTo(rewardedDefaultButton);
    auto* ads = Manager::AdsManager::instance;
    if (rewardedDefaultButton && !(ads && ads->IsRewardedReady())) rewardedDefaultButton->InActive(kSwitchScaleSeconds);
    StopRoutine(_twoXRewarded);
    _twoXRewarded = StartRoutine(Open2xRewardedButton());
    RestartSpinWheelCycle();
}

void RewardedButtonPanel::HideButton() {
    StopRoutine(_twoXRewarded);
    StopRoutine(_spinWheel);
    for (auto* b : {rewardedDefaultButton, rewarded2XButton, spinWheelButton})
        if (b) b->element().SetActive(false);
    _activeButton = nullptr;
}

void RewardedButtonPanel::RestartSpinWheelCycle() {
    StopRoutine(_spinWheel);
    _spinWheel = StartRoutine(OpenSpinWheelButton());
}

platform::Routine RewardedButtonPanel::Open2xRewardedButton() {
    co_await platform::WaitSeconds(platform::Random::Shared().Range(show2xRewardedMinTime, show2xRewardedMaxTime));
    SwitchTo(rewarded2XButton);
    if (timeImage) timeImage->ImageAttack(show2xRewardedCloseTime);
    co_await platform::WaitSeconds(show2xRewardedCloseTime);
    SwitchTo(rewardedDefaultButton);
    RestartSpinWheelCycle();
}

platform::Routine RewardedButtonPanel::OpenSpinWheelButton() {
    for (;;) {
        co_await platform::WaitSeconds(platform::Random::Shared().Range(spinOpenedMinTime, spinOpenedMaxTime));
        if (_activeButton == rewarded2XButton) continue;
        SwitchTo(spinWheelButton);
        co_await platform::WaitSeconds(spinWheelCloseTime);
        // The 2x button may have come meanwhile: its 10 s are its own.
        if (_activeButton == spinWheelButton) SwitchTo(rewardedDefaultButton);
    }
}

}  // namespace Scripts::Controller

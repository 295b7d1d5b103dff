#include "economy/SpinWheelMechanics.h"

#include <functional>
#include <limits>

#include "core/Languages.h"
#include "economy/AdsManager.h"
#include "economy/DissolveLayerControl.h"
#include "economy/SliceGift.h"
#include "economy/TurnPieceLights.h"
#include "economy/WallClock.h"
#include "platform/Element.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Scripts::Controller {

std::string SpinWheelMechanics::SpinCountKey() { return std::string(kSpinCountKeyPrefix) + Util::WallClock::Today(); }

void SpinWheelMechanics::ReadCount() {
    countDate_ = Util::WallClock::Today();
    spinCount_ = platform::PreferenceStore::Current().GetInt(SpinCountKey(), 0);
    ShowVideoMark();
}

void SpinWheelMechanics::ShowVideoMark() {
    const bool video = spinCount_ > 0;
    if (spinButtonVideoIcon) spinButtonVideoIcon->SetActive(video);
    if (!spinButtonLabel) return;
    spinButtonLabel->SetText(Util::Languages::Text(video ? "spin_with_video" : "spin_free"));
    // The label stands beside the video mark, and in the button's middle without it.
    auto& label = spinButtonLabel->element();
    if (!labelBesideMark_) labelBesideMark_ = label.anchoredPosition.x;
    label.anchoredPosition.x = video ? *labelBesideMark_ : 0;
}

void SpinWheelMechanics::StoreCount() {
    auto& store = platform::PreferenceStore::Current();
    store.SetInt(SpinCountKey(), spinCount_);
    store.Save();
}

void SpinWheelMechanics::Start() { ReadCount(); }

void SpinWheelMechanics::OnEnable() {
    ShowVideoMark();
    // A new day since the page was last shown: its count starts again.
    if (!spin && !countDate_.empty() && countDate_ != Util::WallClock::Today()) ReadCount();
    // A reset cut short by leaving the page finishes when it shows again.
    if (resetFlag && !reset_.IsRunning()) reset_ = StartRoutine(ResetLater());
}

bool SpinWheelMechanics::NextSpinNeedsVideo() const {
    return platform::PreferenceStore::Current().GetInt(SpinCountKey(), 0) != 0;
}

void SpinWheelMechanics::Spin() {
    if (spin || resetFlag) return;
    if (NextSpinNeedsVideo()) {
        auto* ads = Manager::AdsManager::instance;
        if (!ads || !ads->IsRewardedReady()) return;
        ads->ShowRewarded(
            [] {
                for (auto* wheel : platform::Scene::Current()->FindAll<SpinWheelMechanics>()) wheel->SpinTheWheel();
            },
            Manager::RewardedTypes::Spinwheel);
        return;
    }
    SpinTheWheel();
}

void SpinWheelMechanics::SpinTheWheel() {
    if (spin || resetFlag) return;
    spin = true;
    _spinSpeed = platform::Random::Shared().Range(kMinSpeed, kMaxSpeed);
}

void SpinWheelMechanics::Update() {
    if (!spin || !rectTransform) return;
    const float dt = scene().time().deltaTime();
    rectTransform->localEulerAngles.z += _spinSpeed * dt;
    _spinSpeed -= spinRotateSlowPower * dt;
    if (_spinSpeed > 0) return;
    Stop();
}

SliceGift* SpinWheelMechanics::NearestSlice() const {
    if (!arrow) return nullptr;
    const auto at = arrow->position();
    SliceGift* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto* slice : slices) {
        if (!slice->element().activeSelf()) continue;
        auto* marker = slice->element().child(0);
        const auto p = marker ? marker->position() : slice->element().position();
        const float dx = p.x - at.x, dy = p.y - at.y, d = dx * dx + dy * dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = slice;
        }
    }
    return best;
}

void SpinWheelMechanics::Stop() {
    // The count goes to the day the spin ended in.
    if (countDate_ != Util::WallClock::Today()) ReadCount();
    stoppedSlice_ = NearestSlice();
    if (stoppedSlice_) stoppedSlice_->GiveGift();
    ++spinCount_;
    ++spinsThisRun_;
    if (spinCount_ >= kSpinsPerCycle) {
        resetFlag = true;
        spinCount_ = 0;
        StopRoutine(reset_);
        reset_ = StartRoutine(ResetLater());
    }
    StoreCount();
    if (lights) lights->TurnOnUpToCurrentLight(spinCount_);
    ShowVideoMark();
    spin = false;
}

platform::Routine SpinWheelMechanics::ResetLater() {
    co_await platform::WaitSeconds(kResetSeconds);
    for (auto* slice : slices) slice->Reset();
    resetFlag = false;
}

void SpinWheelMechanics::DisableSpinButton(platform::Button& button) {
    button.interactable = false;
    if (hideRewardedButtons) hideRewardedButtons();
}

void SpinWheelMechanics::ResetDissolve() {
    for (auto* slice : slices)
        if (slice->dissolve) slice->dissolve->SetDissolved();
}

void SpinWheelMechanics::ClearDissolve() {
    ResetDissolve();
    for (auto* slice : slices) slice->Reset();
    StopRoutine(reset_);
    resetFlag = false;
}

}  // namespace Scripts::Controller

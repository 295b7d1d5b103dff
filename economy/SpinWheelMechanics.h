#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace platform {
class Button;
class Element;
class Text;
}  // namespace platform

namespace Scripts::Controller {

class SliceGift;
class TurnPieceLights;

// Turns the spin wheel: a spin starts at 200 to 300 degrees a second and
// slows by `spinRotateSlowPower` degrees a second squared; the slice nearest
// the arrow when it stops gives its gift. The first spin of each cycle of six
// is free, the others need a rewarded video; after the sixth the gifts reset
// 4 s later. The day's spin count is stored under "SpinCount_" + the date.
class SpinWheelMechanics : public platform::Behaviour {
public:
    static constexpr const char* kSpinCountKeyPrefix = "SpinCount_";
    static constexpr float kMinSpeed = 200;
    static constexpr float kMaxSpeed = 300;
    static constexpr int kSpinsPerCycle = 6;
    static constexpr float kResetSeconds = 4;

    platform::Element* rectTransform = nullptr;  // the wheel that turns
    bool spin = false;
    float spinRotateSlowPower = 75;
    float _spinSpeed = 0;
    bool resetFlag = false;
    platform::Element* arrow = nullptr;
    platform::Element* spinButtonVideoIcon = nullptr;
    platform::Text* spinButtonLabel = nullptr;  // "spin_free" or "spin_with_video"
    std::vector<SliceGift*> slices;
    TurnPieceLights* lights = nullptr;
    // Hides the game page's rewarded buttons (DisableSpinButton).
    std::function<void()> hideRewardedButtons;

    int SpinCount() const { return spinCount_; }
    // Spins that have stopped since the game started (not reset by cycles or days).
    int SpinsThisRun() const { return spinsThisRun_; }
    static std::string SpinCountKey();
    // The slice that won the last spin (none before the first).
    SliceGift* stoppedSlice() const { return stoppedSlice_; }
    // Whether the next spin needs a video.
    bool NextSpinNeedsVideo() const;

    void Spin();
    void SpinTheWheel();
    void DisableSpinButton(platform::Button& button);
    void ResetDissolve();
    void ClearDissolve();
    // The slice nearest the arrow now (the first in `slices` order on a tie).
    SliceGift* NearestSlice() const;

    void Start() override;
    void Update() override;
    void OnEnable() override;

private:
    platform::Routine ResetLater();
    void ReadCount();
    void ShowVideoMark();
    void StoreCount();
    void Stop();
    int spinCount_ = 0;
    int spinsThisRun_ = 0;
    std::optional<float> labelBesideMark_;  // the label's shift to the right of the video mark
    std::string countDate_;
    SliceGift* stoppedSlice_ = nullptr;
    platform::RoutineHandle reset_;
};

}  // namespace Scripts::Controller

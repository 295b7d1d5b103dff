#pragma once
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace Scripts::Controller {

class Light;

// The spin wheel's row of lamps: the spins made in this cycle burn steadily
// and the lamp of the next spin blinks (with reduced motion it glows at half light).
class TurnPieceLights : public platform::Behaviour {
public:
    static constexpr float kShowStepSeconds = 0.11f;

    std::vector<Light*> lights;
    int currentLight = 0;
    float flashPeriod = 0.8f;
    // Reduced motion: the next spin's lamp fades to half light instead of blinking.
    static constexpr platform::Color kSteadyLamp{1, 1, 1, 0.5f};
    static constexpr float kSteadyFadeSeconds = 0.2f;
    // The wheel's spin count, read when the row is shown.
    std::function<int()> spinCount;

    void TurnOnUpToCurrentLight(int current);
    void TurnOffAll();
    void StopAllFlash();
    void Flash(Light& light, float period, float initialDelay);

    void OnEnable() override;

private:
    platform::Routine ShowSteps();
    platform::Routine Blink(Light* light, float period, float initialDelay);
    platform::Routine StopFlashLater();
    std::vector<platform::RoutineHandle> blinking_;
};

}  // namespace Scripts::Controller

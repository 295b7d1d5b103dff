#pragma once
#include <cstdint>

#include "platform/Behaviour.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Scripts::Statistic {

class RadialLayout;

// One slice of the ring chart: a ring image filled radially from its start,
// turned to its start angle, with its count label along its arc.
class DonutChartOption : public platform::Behaviour {
public:
    static constexpr float kWaitSeconds = 0.35f;

    platform::Text* numberText = nullptr;
    platform::Image* _optionImage = nullptr;   // fill amount = drawn fraction of the ring
    RadialLayout* _radialLayout = nullptr;     // places numberText
    int32_t guessedNumber = 0;
    float guessedRatio = 0;
    float duration = 0.5f;  // the label's growth
    float offset = 0.005f;
    float startAngle = 10;
    float fDistance = 10;

    // Empty slice, empty label scaled to 0.
    void Reset();
    void Set(float rotationZ, float fillAmount, float f, int32_t optionNumber);
    // Fills the slice after a short wait plus `delay`, then grows the label.
    void Animate(float animationDuration, float delay);

    void Awake() override { Reset(); }

private:
    platform::Routine AnimateRoutine(float animationDuration, float delay);
    void Place();
    void StopAnimations();
    platform::RoutineHandle routine_;
};

}  // namespace Scripts::Statistic

#pragma once
#include <cstdint>

#include "platform/Behaviour.h"

namespace platform {
class Element;
class Text;
}  // namespace platform

namespace Scripts::Statistic {

class ChartBar;

// One column of the column chart: a bar that grows to its share of the
// tallest column and a count label riding on its top.
class LineChartOption : public platform::Behaviour {
public:
    static constexpr float kWaitSeconds = 0.35f;

    platform::Text* orderText = nullptr;                  // guess count under the column
    platform::Text* numberText = nullptr;                 // the count, on top of the bar
    platform::Element* numberTextRectTransform = nullptr;
    platform::Element* lineRectTransform = nullptr;       // the full column
    ChartBar* scrollbarLine = nullptr;                    // the bar
    int32_t guessedNumber = 0;
    float guessedRatio = 0;
    float duration = 0.35f;
    float offset = 10;
    float initialoffsetratio = 0.05f;

    // Empty column: the bar at its resting size, label "0" just above it.
    void Reset();
    void Set(float fillAmount, int32_t paramGuessedNumber);
    // Grows the bar and counts the label up, after a short wait.
    void Animate();

    // The label's height above the column's bottom for a bar of `size`.
    float LabelY(float size) const;

    void Awake() override { Reset(); }

private:
    platform::Routine AnimateRoutine();
    void StopAnimations();
    void Finish();
    platform::RoutineHandle routine_;
};

}  // namespace Scripts::Statistic

/*
 * Draws one ring slice from numbers that Set stores beforehand. Animate either shows the end state
 * at once or starts a routine that waits, calls Place for the turn, label position and text, then
 * tweens the fill and the label's scale. Set alone changes nothing on screen, so Animate has to
 * follow it.
 */
#include "shell/statistics/DonutChartOption.h"

#include <string>

#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/statistics/RadialLayout.h"

namespace Scripts::Statistic {

using platform::Vector3;

// The routine's tweens go on after it has ended, so stopping it is not enough: they are killed by
// the ids of this component, the image and the label.
void DonutChartOption::StopAnimations() {
    StopRoutine(routine_);
    auto& tweens = scene().tweens();
    tweens.Kill(id());
    if (_optionImage) tweens.Kill(_optionImage->id());
    if (numberText) tweens.Kill(numberText->element().id());
}

void DonutChartOption::Reset() {
    StopAnimations();
    if (_optionImage) _optionImage->fillAmount = 0;
    if (numberText) {
        numberText->SetText("");
        numberText->element().localScale = {0, 0, 1};
    }
}

void DonutChartOption::Set(float rotationZ, float fillAmount, float f, int32_t optionNumber) {
    startAngle = rotationZ;
    guessedRatio = fillAmount;
    fDistance = f;
    guessedNumber = optionNumber;
}

// The label sits inside the turned slice, so it gets the opposite turn: at startAngle 90 the slice
// has -90, the label +90, and the text stays level.
void DonutChartOption::Place() {
    // Slices run clockwise from the top: the turn is negative about the
    // axis out of the screen (y up).
    if (_optionImage) _optionImage->element().localEulerAngles = {0, 0, -startAngle};
    if (_radialLayout) {
        _radialLayout->fDistance = fDistance;
        // A ratio of 0.25 gives a 90 degree arc, with a lone label at 45 degrees from the slice's
        // start.
        _radialLayout->maxAngle = guessedRatio * 360;
        _radialLayout->CalculateRadial();
    }
    if (numberText) {
        numberText->SetText(guessedNumber > 0 ? std::to_string(guessedNumber) : std::string());
        // Upright whatever the slice's turn.
        numberText->element().localEulerAngles = {0, 0, startAngle};
    }
}

void DonutChartOption::Animate(float animationDuration, float delay) {
    if (!isActiveAndEnabled()) {
        StopAnimations();
        Place();
        if (_optionImage) _optionImage->fillAmount = guessedRatio;
        if (numberText) numberText->element().localScale = Vector3::One();
        return;
    }
    StopRoutine(routine_);
    routine_ = StartRoutine(AnimateRoutine(animationDuration, delay));
}

platform::Routine DonutChartOption::AnimateRoutine(float animationDuration, float delay) {
    co_await platform::WaitSeconds(kWaitSeconds);
    auto& tweens = scene().tweens();
    tweens.Kill(id());
    if (_optionImage) tweens.Kill(_optionImage->id());
    if (numberText) tweens.Kill(numberText->element().id());
    Place();
    auto sequence = tweens.Sequence().SetTarget(id());
    // The steps run one after another: with a delay of 1 and a fill of 0.5 the label starts
    // growing 0.35 + 1 + 0.5 = 1.85 seconds after Animate.
    if (delay > 0) sequence.AppendInterval(delay);
    if (_optionImage) {
        _optionImage->fillAmount = 0;
        sequence.Append(platform::tweens::Fill(*_optionImage, guessedRatio, animationDuration));
    }
    if (numberText)
        sequence.Append(platform::tweens::Scale(numberText->element(), Vector3::One(), duration));
}

}  // namespace Scripts::Statistic

/*
 * Moves one column's bar, count and label position to the values stored by Set. Animate tweens
 * them after a short wait, or calls Finish when the column is inactive; both paths end at the same
 * bar size and label height. The bar and its label share LabelY and initialoffsetratio, so a
 * change to one path has to be made in the other and in Reset.
 */
#include "shell/statistics/LineChartOption.h"

#include "platform/Culture.h"
#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "shell/statistics/ChartBar.h"

namespace Scripts::Statistic {

// With offset 10 and a column 440 high, a size of 0.05 gives 10 + 22 = 32. Without a column the
// result is just the offset.
float LineChartOption::LabelY(float size) const {
    const float height = lineRectTransform ? lineRectTransform->size().y : 0;
    return offset + size * height;
}

// The bar and count tweens carry this component's id, while the label's movement is killed through
// its own element's id.
void LineChartOption::StopAnimations() {
    StopRoutine(routine_);
    auto& tweens = scene().tweens();
    tweens.Kill(id());
    if (numberTextRectTransform) tweens.Kill(numberTextRectTransform->id());
}

void LineChartOption::Reset() {
    StopAnimations();
    if (scrollbarLine) scrollbarLine->SetSize(initialoffsetratio);
    if (numberText) numberText->SetText("0");
    if (numberTextRectTransform) numberTextRectTransform->anchoredPosition = {0, LabelY(initialoffsetratio)};
}

void LineChartOption::Set(float fillAmount, int32_t paramGuessedNumber) {
    guessedRatio = fillAmount;
    guessedNumber = paramGuessedNumber;
}

void LineChartOption::Animate() {
    if (!isActiveAndEnabled()) {
        // Nothing to watch on a hidden page: show the end state.
        Finish();
        return;
    }
    StopRoutine(routine_);
    routine_ = StartRoutine(AnimateRoutine());
}

void LineChartOption::Finish() {
    if (scrollbarLine) scrollbarLine->SetSize(guessedRatio + initialoffsetratio);
    if (numberText) numberText->SetText(platform::Culture::Device().FormatN0(guessedNumber));
    if (numberTextRectTransform)
        numberTextRectTransform->anchoredPosition = {0, LabelY(initialoffsetratio + guessedRatio)};
}

platform::Routine LineChartOption::AnimateRoutine() {
    co_await platform::WaitSeconds(kWaitSeconds);
    auto& tweens = scene().tweens();
    tweens.Kill(id());
    if (numberTextRectTransform) tweens.Kill(numberTextRectTransform->id());
    if (scrollbarLine) {
        ChartBar* bar = scrollbarLine;
        // The getter reads the bar's present size, so a repeated Animate grows or shrinks from
        // there instead of jumping back. The small resting size is added to the share, so a count
        // of 0 still leaves a visible stub.
        tweens.To<float>([bar] { return bar->size(); }, [bar](float v) { bar->SetSize(v); },
                         guessedRatio + initialoffsetratio, duration)
            .SetTarget(id());
    }
    if (numberText) {
        platform::Text* text = numberText;
        const platform::Culture culture = platform::Culture::Device();
        // The count restarts from 0, and the culture is copied so that one number format holds for
        // the whole run.
        tweens.CountTo(0, guessedNumber, duration, [text](const std::string& s) { text->SetText(s); },
                       [culture](int32_t n) { return culture.FormatN0(n); })
            .SetTarget(id());
    }
    if (numberTextRectTransform)
        platform::tweens::AnchorPosY(*numberTextRectTransform, LabelY(initialoffsetratio + guessedRatio), duration);
}

}  // namespace Scripts::Statistic

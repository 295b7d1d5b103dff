#include "core/SubmitButtonController.h"

#include "core/Languages.h"
#include "platform/Element.h"
#include "ui/ThemeManager.h"

namespace Scripts::Controller {

void SubmitButtonController::OnEnable() {
    if (shownOnce_) return;
    shownOnce_ = true;
    if (label) labelLocalPosition = label->element().anchoredPosition;
    Reset();
    ResetBorders();
    SetWarningTexts();
}

void SubmitButtonController::ResetBorders() {
    for (auto* b : {upperBorder, bottomBorder})
        if (b) b->element().localScale = {0, 1, 0};
    for (auto* b : {rightTopBorder, leftTopBorder, rightBottomBorder, leftBottomBorder})
        if (b) b->element().localScale = {1, 0, 0};
    if (coloredBg) coloredBg->color = defaultBgColor;
    if (background) background->color = defaultBgColor;
    for (auto* b : {upperBorder, bottomBorder, rightTopBorder, leftTopBorder, rightBottomBorder, leftBottomBorder})
        if (b) b->color = warningColor;
    if (label) {
        if (!defaultString.empty()) label->text = defaultString;
        label->element().localScale = {1, 1, 1};
        label->element().anchoredPosition = labelLocalPosition;
        label->color = Theme::ActiveTheme().keyboardKeyTextDefault;
    }
    currentStep = 0;
}

void SubmitButtonController::SetWarningTexts() {
    invalidString = Util::Languages::Text("not_a_real_word");
    defaultString = trueString = Util::Languages::Text("guess");
}

void SubmitButtonController::Reset() {
    const auto& t = Theme::ActiveTheme();
    invalidColor = t.redColor;
    trueColor = t.tileFoundRightPositionColor;
    warningColor = t.blueColor;
    defaultBgColor = t.keyboardKeyDefaultColor;
    if (coloredBg) coloredBg->color = defaultBgColor;
}

}  // namespace Scripts::Controller

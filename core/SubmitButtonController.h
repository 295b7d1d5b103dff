#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scripts::Controller {

// The Enter key's resting colours and label.
class SubmitButtonController : public platform::Behaviour {
public:
    platform::Image* upperBorder = nullptr;
    platform::Image* bottomBorder = nullptr;
    platform::Image* rightTopBorder = nullptr;
    platform::Image* leftTopBorder = nullptr;
    platform::Image* rightBottomBorder = nullptr;
    platform::Image* leftBottomBorder = nullptr;
    platform::Text* label = nullptr;
    platform::Image* coloredBg = nullptr;
    platform::Image* background = nullptr;
    platform::Color invalidColor, trueColor, warningColor, defaultBgColor;
    std::string invalidString, defaultString, trueString;
    platform::Vector2 labelLocalPosition;
    int currentStep = 0;

    void Reset();
    void ResetBorders();
    void SetWarningTexts();

    void OnEnable() override;

private:
    bool shownOnce_ = false;
};

}  // namespace Scripts::Controller

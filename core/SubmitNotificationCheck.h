#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scripts::Controller {

// The indicator on the Enter key: the plain submit label while the row is
// incomplete; for a full row, at once whether it is a word.
class SubmitNotificationCheck : public platform::Behaviour {
public:
    enum class Face { Default, Right, Wrong };

    platform::Text* _text = nullptr;
    platform::Image* coloredBg = nullptr;
    std::string _invalidText = "Not a valid word!";
    std::string _defaultText = "Guess";
    std::string _trueText = "Guess";

    void ResetText();
    void ForLastStepValid();
    void NotValid();
    void UpdateForLastStep(bool valid) { valid ? ForLastStepValid() : NotValid(); }
    // Reloads the three labels from the text table.
    void RefreshTexts();

    Face face() const { return face_; }
    void OnEnable() override;

private:
    void Show(const std::string& label, Face face);
    Face face_ = Face::Default;
    bool shownOnce_ = false;
};

}  // namespace Scripts::Controller

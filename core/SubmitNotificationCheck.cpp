#include "core/SubmitNotificationCheck.h"

#include "core/Languages.h"
#include "ui/PlayerOptions.h"
#include "ui/ThemeManager.h"

namespace Scripts::Controller {

void SubmitNotificationCheck::OnEnable() {
    if (shownOnce_) return;
    shownOnce_ = true;
    RefreshTexts();
    ResetText();
}

void SubmitNotificationCheck::RefreshTexts() {
    std::string invalid = Util::Languages::Text("not_a_real_word");
    std::string guess = Util::Languages::Text("guess");
    if (!invalid.empty()) _invalidText = invalid;
    if (!guess.empty()) _defaultText = _trueText = guess;
}

void SubmitNotificationCheck::Show(const std::string& label, Face face) {
    face_ = face;
    if (_text) _text->text = label;
    const auto& t = Theme::ActiveTheme();
    // The high-contrast right face is dark: its label turns white to stay readable.
    if (_text && Manager::PlayerOptions::HighContrast())
        _text->color = face == Face::Right ? t.keyboardKeyTextRightPosition : t.keyboardKeyTextDefault;
    if (!coloredBg) return;
    coloredBg->sprite = face == Face::Right ? t.keyboardRightPosition
                        : face == Face::Wrong ? t.keyboardWrong
                                              : t.defaultSprite;
}

void SubmitNotificationCheck::ResetText() { Show(_defaultText, Face::Default); }
void SubmitNotificationCheck::ForLastStepValid() { Show(_trueText, Face::Right); }
void SubmitNotificationCheck::NotValid() { Show(_invalidText, Face::Wrong); }

}  // namespace Scripts::Controller

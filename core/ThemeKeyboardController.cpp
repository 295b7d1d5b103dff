#include "core/ThemeKeyboardController.h"

#include "core/GameManager.h"
#include "core/KeyboardButton.h"
#include "platform/Element.h"
#include "ui/ThemeManager.h"

namespace Scripts::Controller {

void ThemeKeyboardController::UpdateColor() {
    if (!keyboardButton) {
        keyboardButton = element().GetComponent<Key::KeyboardButton>();
        if (keyboardButton) keyboardButton->themeKeyboardController = this;
    }
    if (!keyboardButton || !keyboardButton->bg) return;
    auto* bg = keyboardButton->bg;
    auto* label = keyboardButton->text;
    const auto& t = Theme::ActiveTheme();
    auto* gm = Manager::GameManager::instance;
    switch (keyboardButton->status) {
    case TileStatus::NotPlayed:
        if (gm && gm->isTutorial) {
            bg->color = t.keyboardKeyInActiveColor;
        } else {
            bg->sprite = t.defaultSprite;
            bg->color = platform::Color::White();
        }
        // The label (or a function key's icon) follows the theme too, or a
        // theme switch would leave untouched keys in the other palette's colour.
        if (label) label->color = t.keyboardKeyTextDefault;
        if (auto* icon = keyboardButton->Icon()) icon->color = t.keyboardKeyTextDefault;
        break;
    case TileStatus::NotFound:
        bg->sprite = t.keyboardWrong;
        if (label) label->color = t.keyboardKeyTextNotFound;
        break;
    case TileStatus::FoundWrongPosition:
        bg->sprite = t.keyboardFoundWrongPosition;
        if (label) label->color = t.keyboardKeyTextWrongPosition;
        break;
    case TileStatus::FoundRightPosition:
        bg->sprite = t.keyboardRightPosition;
        if (label) label->color = t.keyboardKeyTextRightPosition;
        break;
    default:
        bg->sprite = t.defaultSprite;
        bg->color = platform::Color::White();
        if (label) label->color = t.keyboardKeyTextDefault;
        break;
    }
}

}  // namespace Scripts::Controller

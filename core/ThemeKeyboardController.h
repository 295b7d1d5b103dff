#pragma once
#include "ui/ThemeStatusColourController.h"

namespace Scripts::Key {
class KeyboardButton;
}

namespace Scripts::Controller {

// Draws a key for its status in the active theme.
class ThemeKeyboardController : public Theme::ThemeStatusColourController {
public:
    Key::KeyboardButton* keyboardButton = nullptr;
    void UpdateColor() override;
};

}  // namespace Scripts::Controller

#pragma once
#include "platform/Behaviour.h"

namespace Scripts::Key {
class KeyboardButton;
}

namespace Scripts::Controller {

// Draws a key for its status in the active theme.
class ThemeKeyboardController : public platform::Behaviour {
public:
    Key::KeyboardButton* keyboardButton = nullptr;
    void UpdateColor();
};

}  // namespace Scripts::Controller

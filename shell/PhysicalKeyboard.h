#pragma once
#include <string>

namespace Scripts::Shell {

// Types on the shown on-screen layout from a physical keyboard: a typed
// character is upper-cased with the current language's culture and goes
// through the press handler of its key; Backspace and Enter press the Delete
// and Enter keys. Characters without a key are ignored.
class PhysicalKeyboard {
public:
    // True when a key of the shown layout took it.
    static bool Type(char16_t c);
    static bool PressDelete();
    static bool PressEnter();
};

}  // namespace Scripts::Shell

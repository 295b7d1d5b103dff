#pragma once

namespace platform {

class TextInput;

// The phone's own keyboard for the game's text fields: while a TextInput has
// the focus, the page focuses a hidden HTML input (web/pre.js), whose typing,
// input-method composition, Backspace and Enter come back here for the
// field. Main loop only.
class PageTextField {
public:
    // Called once a frame: follows the game's focused field.
    static void Follow();

    // From the page: committed text, the composition under way, and keys
    // (0 Backspace, 1 Enter) for the focused field; ignored without one.
    static void Commit(const char* utf8);
    static void Compose(const char* utf8);
    static void Key(int key);

private:
    static TextInput*& Followed();
};

}  // namespace platform

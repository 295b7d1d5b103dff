#include "platform/web/PageTextField.h"

#include <emscripten.h>

#include "platform/ui/TextInput.h"

namespace platform {

TextInput*& PageTextField::Followed() {
    static TextInput* followed = nullptr;
    return followed;
}

void PageTextField::Follow() {
    TextInput* focused = TextInput::Focused();
    if (focused == Followed()) return;
    Followed() = focused;
    EM_ASM(
        {
            if (Module.wordveilTextField) Module.wordveilTextField($0 !== 0);
        },
        focused ? 1 : 0);
}

void PageTextField::Commit(const char* utf8) {
    if (TextInput* field = TextInput::Focused(); field && utf8) {
        field->SetComposition("");
        field->Insert(utf8);
    }
}

void PageTextField::Compose(const char* utf8) {
    if (TextInput* field = TextInput::Focused(); field && utf8) field->SetComposition(utf8);
}

void PageTextField::Key(int key) {
    TextInput* field = TextInput::Focused();
    if (!field) return;
    if (key == 0) field->Backspace();
    else if (key == 1) field->Submit();
}

}  // namespace platform

// Called by the page (web/pre.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void wordveil_text_commit(const char* utf8) { platform::PageTextField::Commit(utf8); }
EMSCRIPTEN_KEEPALIVE void wordveil_text_compose(const char* utf8) { platform::PageTextField::Compose(utf8); }
EMSCRIPTEN_KEEPALIVE void wordveil_text_key(int key) { platform::PageTextField::Key(key); }
}

#include "shell/PhysicalKeyboard.h"

#include "core/KeyboardManager.h"
#include "core/Languages.h"

namespace Scripts::Shell {
namespace {
bool PressFirst(Key::KeyFunction function, char16_t letter = 0) {
    auto* keyboard = Manager::KeyboardManager::instance;
    if (!keyboard || !keyboard->keyboardContainer || !keyboard->keyboardContainer->activeInHierarchy()) return false;
    for (auto* key : keyboard->keys)
        if (key->keyFunction == function && (function != Key::KeyFunction::Type || key->_char == letter)) {
            key->Press();
            return true;
        }
    return false;
}
}  // namespace

bool PhysicalKeyboard::Type(char16_t c) {
    char16_t upper = Util::Languages::CultureOf(Util::Languages::Current()).ToUpper(c);
    return PressFirst(Key::KeyFunction::Type, upper);
}

bool PhysicalKeyboard::PressDelete() { return PressFirst(Key::KeyFunction::Delete); }
bool PhysicalKeyboard::PressEnter() { return PressFirst(Key::KeyFunction::Enter); }

}  // namespace Scripts::Shell

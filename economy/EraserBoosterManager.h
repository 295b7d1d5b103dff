#pragma once
#include <vector>

#include "platform/SingletonBehaviour.h"

namespace Scripts::Key {
class KeyboardButton;
}

namespace Scripts::Booster {

// The eraser booster: greys out a key whose letter is not in the word. The
// keyboard already leaves erased keys alone after a brush deletion.
class EraserBoosterManager : public platform::SingletonBehaviour<EraserBoosterManager> {
public:
    std::vector<Key::KeyboardButton*> erasedKeys;
    void ShowButton(float /*delay*/) {}
    void HideButton() {}
    void UpdateButtonUIAppearance() {}
    void Reset() { erasedKeys.clear(); }
};

}  // namespace Scripts::Booster

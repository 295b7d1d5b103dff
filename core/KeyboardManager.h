#pragma once
#include <string>
#include <vector>

#include "core/KeyboardButton.h"
#include "platform/SingletonBehaviour.h"

namespace Scripts::Manager {

// Shows the layout of the current language (or of a challenge's), keeps its
// keys, marks them with the best state known for their letters and answers
// the eraser's questions.
class KeyboardManager : public platform::SingletonBehaviour<KeyboardManager> {
public:
    std::vector<platform::Element*> keyboards;
    int keyboardIndex = -1;
    std::vector<Key::KeyboardButton*> keys;
    platform::Element* keyboardContainer = nullptr;
    // Keys the eraser has taken out of this level.
    std::vector<Key::KeyboardButton*> erasedKeys;

    void SetKeyboard();
    void Show();
    void ShowAndReset();
    void Show(const std::string& lang);
    void Hide();
    void ResetKeyBoard();
    void UpdateKey(char16_t c, TileStatus status);
    void UpdateKeyAfterDeletedGuess(char16_t c, TileStatus status, bool exact);
    void ResetAfterDeletedGuess(char16_t c);
    Key::KeyboardButton* GetErasedKey();
    bool IsEraserBoosterUsable() const;
    Key::KeyboardButton* GetKeyButton(char16_t findChar) const;
    void ShowWordKeyButton(const std::u16string& word);
    void ShowEnter();

protected:
    void OnAwake() override { SetKeyboard(); }

private:
    void Activate(int index);
    std::vector<Key::KeyboardButton*> ErasableKeys() const;
    bool IsErased(const Key::KeyboardButton* key) const;
};

}  // namespace Scripts::Manager

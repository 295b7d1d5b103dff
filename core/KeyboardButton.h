#pragma once
#include <cstdint>
#include <functional>

#include "core/TileStatus.h"
#include "platform/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scripts::Controller {
class ThemeKeyboardController;
}

namespace Scripts::Key {

// What a key of the on-screen keyboard does.
enum class KeyFunction : int32_t { Type = 0, Delete = 1, Enter = 2, Clear = 3, TypeForChallenge = 4, DeleteForChallenge = 5 };

// One key: sends its press to the level logic (or the friend-word panel) and
// carries the best state known for its letter.
class KeyboardButton : public platform::Behaviour {
public:
    char16_t _char = 0;
    TileStatus status = TileStatus::NotPlayed;
    KeyFunction keyFunction = KeyFunction::Type;
    platform::Image* bg = nullptr;
    platform::Text* text = nullptr;
    Controller::ThemeKeyboardController* themeKeyboardController = nullptr;
    // A key that types somewhere other than the grid (a friend-word popup's)
    // hands its press to whoever built it.
    std::function<void(KeyboardButton&)> onElsewherePress;

    void Init();
    void OnClickForType();
    void OnClickForDelete();
    void OnClickForClear();
    void OnClickForEnter();
    // The press handler attached by Init (what a tap on the key runs).
    void Press();
    void ChangeStatus(TileStatus newStatus);
    void ChangeStatus(TileStatus newStatus, bool exact);
    void Reset();
    // The child named "Icon" (function keys), if any.
    platform::Graphic* Icon() const;

    void Awake() override { Init(); }

private:
    void UpdateColor();
};

}  // namespace Scripts::Key

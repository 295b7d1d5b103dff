#pragma once
#include "platform/SingletonBehaviour.h"

namespace platform {
class Button;
class InputSystem;
}  // namespace platform

namespace PelmoUI {

// Listens for the device back key and the on-screen back buttons; each
// press is one step of back navigation (PelmoUIManager::BackProgress).
class BackButtonController : public platform::SingletonBehaviour<BackButtonController> {
public:
    // Whether the device back key is read: on Android, and in desktop runs
    // (Escape stands in for it there).
    bool listenForBackKey = BackKeyAvailable();

    static bool BackKeyAvailable();

    // An on-screen back button was pressed.
    void OnClickBackButton();
    // The device back key was released.
    void OnBackKeyReleased();
    // Makes `button` an on-screen back button.
    static void AddBackButton(platform::Button& button);
    // Reads Escape from the input system as the back key; other keys go on
    // to the handler that was there before.
    void Attach(platform::InputSystem& input);
};

}  // namespace PelmoUI

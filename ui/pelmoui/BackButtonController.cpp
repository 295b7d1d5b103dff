#include "ui/pelmoui/BackButtonController.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "ui/pelmoui/PelmoUIManager.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace PelmoUI {

bool BackButtonController::BackKeyAvailable() {
    // Phones other than Android have no back key; the desktop build is run
    // by developers and testers, who use Escape.
#if defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return false;
#else
    return true;
#endif
}

void BackButtonController::OnClickBackButton() { PelmoUIManager::BackProgress(); }

void BackButtonController::OnBackKeyReleased() {
    if (listenForBackKey) PelmoUIManager::BackProgress();
}

void BackButtonController::AddBackButton(platform::Button& button) {
    button.AddListener([] {
        if (auto* controller = BackButtonController::instance) controller->OnClickBackButton();
        else PelmoUIManager::BackProgress();
    });
}

void BackButtonController::Attach(platform::InputSystem& input) {
    auto previous = input.onKey;
    input.onKey = [previous](platform::InputSystem::Key key) {
        if (key == platform::InputSystem::Key::Escape) {
            if (auto* controller = BackButtonController::instance) controller->OnBackKeyReleased();
            return;
        }
        if (previous) previous(key);
    };
}

}  // namespace PelmoUI

#include "shell/PhysicalKeyboard.h"

#include "core/KeyboardManager.h"
#include "core/Languages.h"
#include "online/ShareFriendPanelController.h"
#include "platform/Element.h"
#include "platform/Scene.h"
#include "ui/pelmoui/FullScreenPanel.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Shell {
namespace {
// A full-screen panel over the screens (the welcome page, an ad, an offer)
// takes the keys: nothing under it is typed into.
bool Covered() {
    auto* scene = platform::Scene::Current();
    return scene && PelmoUI::FullScreenPanel::Top(*scene);
}

bool PressFirst(Key::KeyFunction function, char16_t letter = 0) {
    auto* keyboard = Manager::KeyboardManager::instance;
    if (!keyboard || !keyboard->keyboardContainer || !keyboard->keyboardContainer->activeInHierarchy()) return false;
    if (Covered()) return false;
    for (auto* key : keyboard->keys)
        if (key->keyFunction == function && (function != Key::KeyFunction::Type || key->_char == letter)) {
            key->Press();
            return true;
        }
    return false;
}
// While the friend-word popup shows, the keys type its word.
Controller::ShareFriendPanelController* FriendWordPanel() {
    if (Covered()) return nullptr;
    auto* popup = PelmoUI::PelmoUIManager::GetPopup(Controller::ShareFriendPanelController::kPopupId);
    if (!popup || !popup->element().activeInHierarchy()) return nullptr;
    return Controller::ShareFriendPanelController::instance;
}
}  // namespace

bool PhysicalKeyboard::Type(char16_t c) {
    char16_t upper = Util::Languages::CultureOf(Util::Languages::Current()).ToUpper(c);
    if (auto* panel = FriendWordPanel()) {
        panel->OnclickForType(upper);
        return true;
    }
    return PressFirst(Key::KeyFunction::Type, upper);
}

bool PhysicalKeyboard::PressDelete() {
    if (auto* panel = FriendWordPanel()) {
        panel->DeleteForChallenge();
        return true;
    }
    return PressFirst(Key::KeyFunction::Delete);
}
bool PhysicalKeyboard::PressEnter() { return PressFirst(Key::KeyFunction::Enter); }

}  // namespace Scripts::Shell

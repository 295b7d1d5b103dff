#include "economy/EraserBoosterManager.h"

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/KeyboardManager.h"
#include "economy/EraserBoosterController.h"

namespace Scripts::Booster {

using Service::RemoteConfigService;

EraserBoosterManager::EraserBoosterManager()
    : SingletonBehaviour(Settings{&RemoteConfigService::EraserBoosterInitialFreeCount,
                                  &RemoteConfigService::EraserBoosterFirstAppearIndex,
                                  &RemoteConfigService::EraserBoosterUnlockIndex,
                                  &RemoteConfigService::EraserBoosterCost, 1, 1, 1, 25, kFreeCountKey, kTutorialKey,
                                  "eraser_booster_info", "eraser_booster_warn", false, true}) {}

bool EraserBoosterManager::IsUsable() const {
    auto* keyboard = Manager::KeyboardManager::instance;
    return keyboard && keyboard->IsEraserBoosterUsable();
}

void EraserBoosterManager::Reset() {
    if (auto* keyboard = Manager::KeyboardManager::instance) keyboard->erasedKeys.clear();
}

void EraserBoosterManager::HideButton() {
    Reset();
    BoosterManager::HideButton();
}

void EraserBoosterManager::CancelUse() {
    if (eraserBoosterController) eraserBoosterController->Cancel();
}

platform::Routine EraserBoosterManager::EraseOneKey() {
    co_await platform::WaitSeconds(0.5f);
    auto* keyboard = Manager::KeyboardManager::instance;
    Key::KeyboardButton* key = keyboard ? keyboard->GetErasedKey() : nullptr;
    // A guess made during the wait may have used the last erasable key.
    if (!key || !eraserBoosterController) co_return;
    co_await eraserBoosterController->AnimateCoroutine(key);
    keyboard->erasedKeys.push_back(key);
    if (auto* gm = Manager::GameManager::instance)
        gm->AnalyticsBoosterEraseLetter(Manager::DictionaryManager::CurrentLevelCounter());
    Charge();
}

}  // namespace Scripts::Booster

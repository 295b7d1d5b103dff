#include "economy/BrushBoosterManager.h"

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "economy/BrushBoosterController.h"

namespace Scripts::Booster {

using Service::RemoteConfigService;

BrushBoosterManager::BrushBoosterManager()
    : SingletonBehaviour(Settings{&RemoteConfigService::BrushBoosterInitialFreeCount,
                                  &RemoteConfigService::BrushBoosterFirstAppearIndex,
                                  &RemoteConfigService::BrushBoosterUnlockIndex,
                                  &RemoteConfigService::BrushBoosterCost, 1, 3, 3, 75, kFreeCountKey, kTutorialKey,
                                  "brush_booster_info", "brush_booster_warn", true, false}) {}

bool BrushBoosterManager::IsUsable() const {
    auto* gm = Manager::GameManager::instance;
    return gm && gm->IsBrushBoosterUsable();
}

void BrushBoosterManager::DecideAndShowBrushTutorial() { OfferTutorial(kTutorialDelay); }

void BrushBoosterManager::CancelUse() {
    if (_brushBoosterController) _brushBoosterController->Cancel();
}

platform::Routine BrushBoosterManager::DeleteLastGuess() {
    co_await platform::WaitSeconds(0.1f);
    if (!_brushBoosterController) co_return;
    co_await _brushBoosterController->AnimateCoroutine();
    if (!_brushBoosterController->wiped()) co_return;
    if (auto* gm = Manager::GameManager::instance)
        gm->AnalyticsBoosterLineErase(Manager::DictionaryManager::CurrentLevelCounter());
    Charge();
}

}  // namespace Scripts::Booster

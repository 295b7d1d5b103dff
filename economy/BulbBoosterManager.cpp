#include "economy/BulbBoosterManager.h"

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "economy/BulbBoosterController.h"

namespace Scripts::Booster {

using Service::RemoteConfigService;

BulbBoosterManager::BulbBoosterManager()
    : SingletonBehaviour(Settings{&RemoteConfigService::BulbBoosterInitialFreeCount,
                                  &RemoteConfigService::BulbBoosterFirstAppearIndex,
                                  &RemoteConfigService::BulbBoosterUnlockIndex, &RemoteConfigService::BulbBoosterCost,
                                  1, 2, 2, 50, kFreeCountKey, kTutorialKey, "bulb_booster_info", "bulb_booster_warn",
                                  false, true}) {}

bool BulbBoosterManager::IsUsable() const {
    auto* gm = Manager::GameManager::instance;
    return gm && gm->IsBulbBoosterUsable();
}

void BulbBoosterManager::Reset() {
    if (auto* gm = Manager::GameManager::instance) gm->revealedColumns.clear();
}

void BulbBoosterManager::HideButton() {
    BoosterManager::HideButton();
    Reset();
}

void BulbBoosterManager::CancelUse() {
    if (bulbBoosterController) bulbBoosterController->Cancel();
}

platform::Routine BulbBoosterManager::RevealOneLetter() {
    auto* gm = Manager::GameManager::instance;
    if (!gm || !bulbBoosterController) co_return;
    gm->OnClickForClear();
    co_await platform::WaitSeconds(0.1f);
    int t = gm->GetRevealedTile();
    if (t < 0) co_return;
    co_await bulbBoosterController->AnimateCoroutine(t);
    gm->revealedColumns.push_back(t);
    gm->AnalyticsBoosterShowLetter(Manager::DictionaryManager::CurrentLevelCounter());
    Charge();
    // The strip runs on by itself; the button waits for it, so a second use
    // cannot cut the first one's strip short.
    co_await platform::WaitUntil([this] { return !bulbBoosterController->running(); });
}

}  // namespace Scripts::Booster

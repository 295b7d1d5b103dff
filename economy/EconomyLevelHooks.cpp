#include "economy/EconomyLevelHooks.h"

#include "core/LevelEvents.h"
#include "economy/AdsManager.h"
#include "economy/BrushBoosterManager.h"
#include "economy/BulbBoosterManager.h"
#include "economy/EraserBoosterManager.h"
#include "economy/RewardedButtonController.h"
#include "economy/ShopManager.h"

namespace Scripts::Booster {

namespace {
void ShowBoosters(float delay) {
    auto* eraser = EraserBoosterManager::instance;
    auto* bulb = BulbBoosterManager::instance;
    if (eraser) eraser->Reset();
    if (bulb) bulb->Reset();
    if (eraser) eraser->ShowButton(delay);
    if (bulb) bulb->ShowButton(delay);
    if (auto* brush = BrushBoosterManager::instance) brush->ShowButton(delay);
    if (auto* rewarded = Controller::RewardedButtonController::instance) rewarded->ShowButton(delay);
}

void HideBoosters() {
    if (auto* eraser = EraserBoosterManager::instance) eraser->HideButton();
    if (auto* bulb = BulbBoosterManager::instance) bulb->HideButton();
    if (auto* brush = BrushBoosterManager::instance) brush->HideButton();
    if (auto* rewarded = Controller::RewardedButtonController::instance) rewarded->HideButton();
}

void FollowRow() {
    if (auto* bulb = BulbBoosterManager::instance) bulb->UpdateButtonUIAppearance();
    if (auto* eraser = EraserBoosterManager::instance) eraser->UpdateButtonUIAppearance();
    if (auto* brush = BrushBoosterManager::instance) brush->UpdateButtonUIAppearance();
}
}  // namespace

void EconomyLevelHooks::Connect(Manager::LevelEvents& events) {
    events.interstitialDue.Connect([] {
        if (auto* ads = Manager::AdsManager::instance) ads->ShowInterstitial();
    });
    events.boostersShown.Connect(ShowBoosters);
    events.boostersHidden.Connect(HideBoosters);
    events.rowFocused.Connect(FollowRow);
    events.guessMissed.Connect([] {
        if (auto* brush = BrushBoosterManager::instance) brush->DecideAndShowBrushTutorial();
    });
    events.shareRewarded.Connect([](int32_t coins) {
        if (auto* shop = Manager::ShopManager::instance) shop->UpdateAndAnimateCredit(coins);
    });
}

}  // namespace Scripts::Booster

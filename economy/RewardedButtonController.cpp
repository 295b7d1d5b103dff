#include "economy/RewardedButtonController.h"

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/Languages.h"
#include "economy/AdsManager.h"
#include "services/GameDataController.h"
#include "economy/RewardedButtonHelper.h"
#include "economy/RewardedButtonPanel.h"
#include "economy/ShopManager.h"
#include "services/AnalyticsService.h"
#include "services/Events.h"
#include "services/RemoteConfigService.h"
#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

namespace Scripts::Controller {

namespace {
int PlayedCount() { return GameDataController::instance ? GameDataController::instance->playedGameCount.Value() : 0; }
}  // namespace

void RewardedButtonController::ShowButton(float delay) {
    if (auto* config = Service::RemoteConfigService::instance) {
        firstAppearIndex = config->RewardedButtonFirstAppearIndex;
        unlockIndex = config->RewardedButtonUnlockIndex;
    }
    const int played = PlayedCount();
    if (played != 0 && played >= firstAppearIndex) OpenButton(delay);
    else HideButton();
}

void RewardedButtonController::OpenButton(float delay) {
    if (!rewardedButtonPanel) return;
    auto& panel = rewardedButtonPanel->element();
    panel.SetActive(true);
    auto& store = platform::PreferenceStore::Current();
    auto* gm = Manager::GameManager::instance;
    auto* ads = Manager::AdsManager::instance;
    if (gm && gm->puzzleType == PuzzleType::Regular && store.GetInt(kTutorialShowKey, 0) == 0 &&
        PlayedCount() == unlockIndex && ads && ads->IsRewardedReady()) {
        store.SetInt(kTutorialShowKey, 1);
        store.Save();
        StartRoutine(TutorialLater());
    }
    scene().tweens().Kill(panel.id());
    if (delay > 0) platform::tweens::Scale(panel, platform::Vector3::One(), delay);
    else panel.localScale = platform::Vector3::One();
    rewardedButtonPanel->ShowButton();
}

platform::Routine RewardedButtonController::TutorialLater() {
    co_await platform::WaitSeconds(kTutorialDelay);
    if (requestTutorialStep) requestTutorialStep();
}

void RewardedButtonController::HideButton() {
    if (!rewardedButtonPanel) return;
    auto& panel = rewardedButtonPanel->element();
    panel.SetActive(false);
    scene().tweens().Kill(panel.id());
    platform::tweens::Scale(panel, {0, 0, 0}, kHideSeconds);
    rewardedButtonPanel->HideButton();
}

void RewardedButtonController::SetWatchButtonsInteractable(bool interactable) {
    if (!rewardedButtonPanel) return;
    for (auto* helper : {rewardedButtonPanel->rewarded2XButton, rewardedButtonPanel->rewardedDefaultButton})
        if (helper && helper->button) helper->button->interactable = interactable;
}

void RewardedButtonController::ShowRewardedAd(int rewardedType) {
    SetWatchButtonsInteractable(false);
    auto* config = Service::RemoteConfigService::instance;
    _rewardedConst = config ? config->RewardedVideoCost : 25;
    auto* ads = Manager::AdsManager::instance;
    if (!ads) return;
    const int cost = _rewardedConst;
    ads->ShowRewarded(
        [cost, rewardedType] {
            const bool doubled = rewardedType == 1;
            const int amount = doubled ? 2 * cost : cost;
            const std::string lang = Util::Languages::Current();
            const int level = Manager::DictionaryManager::CurrentLevelCounter();
            if (auto* analytics = Service::AnalyticsService::instance)
                analytics->SendAnalyticsEvent(doubled ? Service::Events::DoubleRewardedPaid(lang, level)
                                                      : Service::Events::RewardedPaid(lang, level));
            if (auto* shop = Manager::ShopManager::instance) shop->UpdateAndAnimateCredit(amount);
            if (auto* self = RewardedButtonController::instance) self->EnableButton();
        },
        Manager::RewardedTypes::InGamePlay);
}

void RewardedButtonController::EnableButton() {
    StopRoutine(enable_);
    enable_ = StartRoutine(EnableWhenReady());
}

platform::Routine RewardedButtonController::EnableWhenReady() {
    for (;;) {
        auto* ads = Manager::AdsManager::instance;
        if (ads && ads->IsRewardedReady()) break;
        co_await platform::WaitSeconds(kEnableCheckSeconds);
    }
    SetWatchButtonsInteractable(true);
}

}  // namespace Scripts::Controller

#include "economy/RetryVideoOffer.h"

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/LevelEndManager.h"
#include "economy/AdsManager.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "ui/LocalizedText.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Controller {

namespace {
void CloseLosePopup() {
    auto* popup = PelmoUI::PelmoUIManager::GetPopup(Manager::LevelEndManager::kLosePopupId);
    if (popup && popup->element().activeSelf()) popup->Close();
}
}  // namespace

void RetryVideoOffer::RetryGame() {
    auto* ads = Manager::AdsManager::instance;
    if (!ads || videoWait_.IsRunning()) return;
    if (!ads->IsRewardedReady()) {
        videoWait_ = StartRoutine(WaitForVideo());
        return;
    }
    ShowRetryVideo();
}

platform::Routine RetryVideoOffer::WaitForVideo() {
    ShowRetryState(kLoadingKey, false);
    auto* ads = Manager::AdsManager::instance;
    for (float waited = 0; waited < kVideoWaitSeconds; waited += scene().time().unscaledDeltaTime()) {
        if (ads && ads->rewardedLoaded()) {
            ShowRetryState(kRetryKey, true);
            ShowRetryVideo();
            co_return;
        }
        co_await platform::NextFrame();
    }
    ShowRetryState(kNoVideoKey, false);
    co_await platform::WaitSecondsRealtime(kNoVideoSeconds);
    ShowRetryState(kRetryKey, true);
}

void RetryVideoOffer::ShowRetryState(const char* key, bool tappable) {
    if (retryLabel) retryLabel->SetKey(key);
    if (retryButton) retryButton->interactable = tappable;
}

void RetryVideoOffer::OnDisable() {
    // A wait cut short by the popup closing leaves the button as it was.
    if (retryLabel && retryLabel->key != kRetryKey) ShowRetryState(kRetryKey, true);
}

void RetryVideoOffer::ShowRetryVideo() {
    auto* ads = Manager::AdsManager::instance;
    if (!ads) return;
    ads->ShowRewarded(
        [] {
            auto* gm = Manager::GameManager::instance;
            if (!gm) return;
            gm->RetryGame();
            gm->AnalyticsAgainRewardedGame(Manager::DictionaryManager::CurrentLevelCounter());
            CloseLosePopup();
        },
        Manager::RewardedTypes::InGamePlay);
}

}  // namespace Scripts::Controller

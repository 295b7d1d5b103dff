#include "economy/BoosterManager.h"

#include "core/GameManager.h"
#include "core/Languages.h"
#include "core/TutorialManager.h"
#include "core/TutorialThis.h"
#include "core/WarningManager.h"
#include "services/GameDataController.h"
#include "economy/ShopManager.h"
#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"

namespace Scripts::Booster {

namespace tw = platform::tweens;
using platform::Vector3;

namespace {
constexpr float kShakeStrength = 10;
constexpr float kShakeDegrees = 5;
constexpr float kShakeScale = 0.1f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

void ShowAt(platform::Element* e, bool shown) {
    if (!e) return;
    e->SetActive(shown);
}
}  // namespace

int32_t BoosterManager::PlayedLevels() {
    auto* data = Controller::GameDataController::instance;
    return data ? data->playedGameCount.Value() : 0;
}

void BoosterManager::Start() {
    if (started_) return;
    started_ = true;
    ReadRemoteValues();
    SetFreeCount();
    if (button) firstPosition = button->element().localPosition();
    if (buttonContainer) {
        buttonContainer->localScale = Vector3{};
        buttonContainer->SetActive(false);
    }
}

int32_t BoosterManager::RemoteValue(Field field, int32_t fallback) const {
    auto* remote = Service::RemoteConfigService::instance;
    return remote ? remote->*field : fallback;
}

void BoosterManager::ReadRemoteValues() {
    FirstAppearIndex = RemoteValue(settings_.firstAppearIndex, settings_.defaultFirstAppear);
    UnlockIndex = RemoteValue(settings_.unlockIndex, settings_.defaultUnlock);
    Cost = RemoteValue(settings_.cost, settings_.defaultCost);
}

void BoosterManager::SetFreeCount() {
    auto& prefs = platform::PreferenceStore::Current();
    if (!prefs.HasKey(settings_.freeCountKey)) {
        prefs.SetInt(settings_.freeCountKey, RemoteValue(settings_.initialFreeCount, settings_.defaultFreeCount));
        prefs.Save();
    }
    FreeCount = prefs.GetInt(settings_.freeCountKey, 0);
}

bool BoosterManager::visible() const { return buttonContainer && buttonContainer->activeSelf(); }

void BoosterManager::ShowButton(float delay) {
    Start();  // a level can start in the frame the managers are made
    if (!buttonContainer) return;
    StopUse();  // a new level or a retry: whatever ran belongs to the level before
    buttonContainer->SetActive(true);
    ReadRemoteValues();
    int32_t played = PlayedLevels();
    if (played == 0 || played < FirstAppearIndex) {
        HideButton();
        return;
    }
    UpdateButtonUIAppearance();
    scene().tweens().Kill(buttonContainer->id());
    buttonContainer->localScale = Vector3{};
    tw::Scale(*buttonContainer, Vector3::One(), kGrowSeconds)
        .SetDelay(delay)
        .SetEase(platform::Ease::OutBack)
        .OnComplete([this] {
            if (button) firstPosition = button->element().localPosition();
        });
    if (settings_.tutorialOnShow) OfferTutorial(kTutorialDelay);
}

void BoosterManager::OfferTutorial(float delay) {
    auto* gm = Manager::GameManager::instance;
    if (!gm || gm->puzzleType != PuzzleType::Regular || PlayedLevels() != UnlockIndex || !visible()) return;
    auto& prefs = platform::PreferenceStore::Current();
    if (prefs.GetInt(settings_.tutorialKey, 0) != 0) return;
    prefs.SetInt(settings_.tutorialKey, 1);
    prefs.Save();
    tutorialPending_ = true;
    UpdateButtonUIAppearance();
    StopRoutine(tutorial_);
    tutorial_ = StartRoutine(TutorialAfter(delay));
}

platform::Routine BoosterManager::TutorialAfter(float delay) {
    co_await platform::WaitSeconds(delay);
    ShowTutorial();
}

void BoosterManager::ShowTutorial() {
    auto* tutorial = Manager::TutorialManager::instance;
    if (!tutorial || !button) return;
    isTutorialOpen = true;
    tutorial->TutorialThis(button->element(), Util::Languages::Text(settings_.infoKey), [this] { OnClickButton(); });
}

void BoosterManager::UpdateButtonUIAppearance() {
    if (!buttonContainer || !visible()) return;
    if (tutorialPending_) {
        // The spotlight shows the bare button until its use is charged.
        SetIconAlpha(1);
        ShowAt(CostContainer, false);
        ShowAt(RedCircle, false);
        ShowAt(Lock, false);
    } else if (locked()) {
        SetIconAlpha(kDimmedAlpha);
        ShowAt(CostContainer, false);
        ShowAt(Lock, true);
        ShowAt(RedCircle, false);
    } else {
        SetIconAlpha(1);
        ShowAt(Lock, false);
        if (FreeCount >= 1) {
            ShowAt(CostContainer, false);
            if (FreeCountText) FreeCountText->text = Manager::LocalizationManager::Format("x{0}", {std::to_string(FreeCount)});
            ShowAt(RedCircle, true);
        } else {
            if (CostText) CostText->text = std::to_string(Cost);
            ShowAt(CostContainer, true);
            ShowAt(RedCircle, false);
        }
    }
    if (!IsUsable()) SetIconAlpha(kDimmedAlpha);
}

void BoosterManager::SetIconAlpha(float alpha) {
    if (Icon) Icon->alpha = alpha;
}

void BoosterManager::StopUse() {
    StopRoutine(tutorial_);
    tutorialPending_ = false;
    if (using_) {
        // Leaving the level mid-use: the effect must not land on the next level.
        StopRoutine(use_);
        CancelUse();
        using_ = false;
        if (button) button->interactable = true;
    }
    // A spotlight still pointing at this button goes with it.
    auto* tutorial = Manager::TutorialManager::instance;
    if (isTutorialOpen && tutorial && tutorial->spotlight && tutorial->spotlight->isOpen()) tutorial->CloseTutorialPanel();
    isTutorialOpen = false;
}

void BoosterManager::HideButton() {
    StopUse();
    if (!buttonContainer) return;
    scene().tweens().Kill(buttonContainer->id());
    tw::Scale(*buttonContainer, Vector3{}, kGrowSeconds);
    buttonContainer->SetActive(false);
}

void BoosterManager::Warn(const std::string& text) {
    ShakeButton();
    if (auto* banner = Manager::WarningManager::instance) banner->Warn(text, kBannerSeconds);
}

void BoosterManager::OnClickButton() {
    if (using_) return;
    int32_t played = PlayedLevels();
    bool unlocked = played >= UnlockIndex;
    std::string reach =
        Manager::LocalizationManager::Format(Util::Languages::Text(kReachKey), {std::to_string(UnlockIndex - played)});
    if (settings_.lockTestFirst && !unlocked) return Warn(reach);
    if (!IsUsable()) return Warn(Util::Languages::Text(settings_.warnKey));
    if (!unlocked) return Warn(reach);
    if (!isTutorialOpen) {
        auto* shop = Manager::ShopManager::instance;
        int32_t credit = shop ? shop->Credit : 0;
        if (FreeCount < 1 && credit < Cost) {
            if (shop) shop->OpenShopPage("GamePlay");
            return;
        }
    }
    StartUse();
}

void BoosterManager::StartUse() {
    // The tutorial's use disables the button too, so a second tap cannot start a second use.
    if (button) button->interactable = false;
    using_ = true;
    use_ = StartRoutine(UseAndRelease());
}

platform::Routine BoosterManager::UseAndRelease() {
    co_await Use();
    using_ = false;
    // A tutorial use that found nothing to act on leaves no free use behind.
    isTutorialOpen = tutorialPending_ = false;
    if (button) button->interactable = true;
    UpdateButtonUIAppearance();
}

void BoosterManager::Charge() {
    UpdateCredit();
    UpdateButtonUIAppearance();
}

void BoosterManager::UpdateCredit() {
    if (isTutorialOpen) {
        isTutorialOpen = false;
        tutorialPending_ = false;
        return;
    }
    if (FreeCount <= 0) {
        if (auto* shop = Manager::ShopManager::instance) shop->UpdateCredit(-Cost);
        return;
    }
    FreeCount -= 1;
    StoreFreeCount();
}

void BoosterManager::AddFreeBooster(int amount) {
    Start();
    FreeCount += amount;
    StoreFreeCount();
    UpdateButtonUIAppearance();
}

void BoosterManager::StoreFreeCount() {
    auto& prefs = platform::PreferenceStore::Current();
    prefs.SetInt(settings_.freeCountKey, FreeCount);
    prefs.Save();
}

void BoosterManager::ShakeButton() {
    if (!button) return;
    platform::Element* e = &button->element();
    auto& tweens = scene().tweens();
    tweens.Kill(e->id());
    Vector3 rest = firstPosition;
    tweens.Shake([e] { return e->localPosition(); }, [e](Vector3 v) { e->SetLocalPosition(v); }, kShakeSeconds,
                 kShakeStrength, kShakeVibrato, kShakeRandomness, true)
        .SetTarget(e->id())
        .OnComplete([e, rest] {
            e->SetLocalPosition(rest);
            e->localScale = Vector3::One();
            e->localEulerAngles = Vector3{};
        });
    tweens.Shake([e] { return e->localEulerAngles; }, [e](Vector3 v) { e->localEulerAngles = v; }, kShakeSeconds,
                 Vector3{0, 0, kShakeDegrees}, kShakeVibrato, kShakeRandomness, true)
        .SetTarget(e->id());
    tweens.Shake([e] { return e->localScale; }, [e](Vector3 v) { e->localScale = v; }, kShakeSeconds, kShakeScale,
                 kShakeVibrato, kShakeRandomness, true)
        .SetTarget(e->id());
}

}  // namespace Scripts::Booster

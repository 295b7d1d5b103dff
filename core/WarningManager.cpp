#include "core/WarningManager.h"

#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/services/Announcer.h"

namespace Scripts::Manager {
namespace tw = platform::tweens;

void WarningManager::OnEnable() {
    if (shownOnce_ || !canvasGroup) return;
    shownOnce_ = true;
    StopFades();
    canvasGroup->alpha = 0;
    if (warningText) warningText->text.clear();
}

void WarningManager::StopFades() {
    if (canvasGroup) scene().tweens().Kill(canvasGroup->id());
}

void WarningManager::Warn(const std::string& text, float duration) {
    if (!canvasGroup) return;
    StopFades();
    canvasGroup->alpha = 0;
    if (warningText) warningText->text = text;
    platform::Announcer::Current().Announce(text);
    auto seq = scene().tweens().Sequence().SetTarget(canvasGroup->id());
    seq.Append(tw::Fade(*canvasGroup, 1, 0.25f));
    seq.AppendInterval(duration);
    seq.Append(tw::Fade(*canvasGroup, 0, 0.5f));
    // A kept message (the tutorial's) comes back once the short one has gone.
    if (!kept_.empty()) {
        seq.AppendCallback([this] {
            if (warningText) warningText->text = kept_;
        });
        seq.Append(tw::Fade(*canvasGroup, 1, 0.25f));
    }
}

void WarningManager::OpenNotification(const std::string& text) {
    if (!canvasGroup) return;
    StopFades();
    canvasGroup->alpha = 0;
    if (warningText) warningText->text = text;
    kept_ = text;
    tw::Fade(*canvasGroup, 1, 0.25f);
}

void WarningManager::CloseNotification() {
    kept_.clear();
    if (!canvasGroup) return;
    StopFades();
    tw::Fade(*canvasGroup, 0, 0.5f);
}

}  // namespace Scripts::Manager

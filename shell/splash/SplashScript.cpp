#include "shell/splash/SplashScript.h"

#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "ui/LocalizationManager.h"

namespace Scripts::Controller {

using Manager::LocalizationManager;

void SplashScript::Awake() {
    auto& store = platform::PreferenceStore::Current();
    const bool hadLanguage = store.HasKey(LocalizationManager::kLanguageKey);
    if (deviceLanguage) LocalizationManager::SetDefaultLanguageIfMissing(deviceLanguage());
    else LocalizationManager::SetDefaultLanguageIfMissing();
    if (!hadLanguage && languageChosen) languageChosen(store.GetString(LocalizationManager::kLanguageKey, ""));
}

void SplashScript::Start() {
    attIsOk = true;
    (void)StartRoutine(Run());
}

platform::Routine SplashScript::Run() {
    co_await platform::WaitSecondsRealtime(kFirstPause);
    auto* time = &scene().time();
    const double t0 = time->realtimeSinceStartup();
    // The video may hold the splash from 1 s on, up to 3 s.
    while (time->realtimeSinceStartup() - t0 < kMinSeconds) co_await platform::NextFrame();
    while (VideoPlayer && VideoPlayer() && time->realtimeSinceStartup() - t0 < kMaxSeconds)
        co_await platform::NextFrame();
    finished_ = true;
    if (attIsOk && loadGameScene) loadGameScene();
}

}  // namespace Scripts::Controller

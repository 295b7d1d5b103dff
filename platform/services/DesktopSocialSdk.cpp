#include "platform/services/DesktopSocialSdk.h"

#include "platform/Log.h"

namespace platform {

DesktopSocialSdk::DesktopSocialSdk(PreferenceStore* store) : store_(store) {}

PreferenceStore& DesktopSocialSdk::Store() const { return store_ ? *store_ : PreferenceStore::Current(); }

void DesktopSocialSdk::Init(std::function<void()> onInitialized, std::function<void(bool)> onGameShown) {
    if (onGameShown) onGameShown_ = std::move(onGameShown);
    if (onInitialized) waiting_.push_back(std::move(onInitialized));
    if (!initialized_) initializing_ = true;
}

void DesktopSocialSdk::Poll() {
    if (initializing_) {
        initializing_ = false;
        initialized_ = true;
        Log::Info("Social SDK: initialised");
    }
    if (!initialized_) return;
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& callback : waiting) callback();
}

void DesktopSocialSdk::ActivateApp() {
    if (!initialized_) {
        Log::Warning("Social SDK: app activation before initialisation ignored");
        return;
    }
    const int32_t count = ActivationCount() + 1;
    Store().SetInt(kActivationsKey, count);
    Log::Info("Social SDK: app activated (" + std::to_string(count) + ")");
}

int32_t DesktopSocialSdk::ActivationCount() const { return Store().GetInt(kActivationsKey, 0); }

}  // namespace platform

#pragma once
#include <functional>
#include <vector>

#include "platform/PreferenceStore.h"
#include "platform/services/SocialSdk.h"

namespace platform {

// The desktop stand-in for the social SDK: it initialises on the next Poll(),
// never covers the game, and keeps the activation count in the preference
// store ("socialsdk.activations"), logging each activation.
class DesktopSocialSdk : public SocialSdk {
public:
    static constexpr const char* kActivationsKey = "socialsdk.activations";

    // `store` null: PreferenceStore::Current() at each use.
    explicit DesktopSocialSdk(PreferenceStore* store = nullptr);

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitialized, std::function<void(bool gameShown)> onGameShown = {}) override;
    void ActivateApp() override;
    int32_t ActivationCount() const override;
    void Poll() override;

private:
    PreferenceStore& Store() const;

    PreferenceStore* store_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<std::function<void()>> waiting_;
    std::function<void(bool)> onGameShown_;
};

}  // namespace platform

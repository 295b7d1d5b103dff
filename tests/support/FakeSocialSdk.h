#pragma once
#include <functional>
#include <vector>

#include "platform/services/SocialSdk.h"

namespace platform {

// A SocialSdk that initialises on the next Poll() (or never, when
// `initSucceeds` is false) and can pretend to cover the game.
class FakeSocialSdk : public SocialSdk {
public:
    bool initSucceeds = true;
    int initCalls = 0;

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitialized, std::function<void(bool)> onGameShown = {}) override {
        ++initCalls;
        if (onGameShown) onGameShown_ = std::move(onGameShown);
        if (onInitialized) waiting_.push_back(std::move(onInitialized));
    }
    void ActivateApp() override {
        if (initialized_) ++activations_;
    }
    int32_t ActivationCount() const override { return activations_; }
    void Poll() override {
        if (waiting_.empty()) return;
        initialized_ = initialized_ || initSucceeds;
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& done : waiting) done();
    }
    // The SDK shows (false) or hides (true) its own screen over the game.
    void SetGameShown(bool shown) {
        if (onGameShown_) onGameShown_(shown);
    }

private:
    bool initialized_ = false;
    int32_t activations_ = 0;
    std::vector<std::function<void()>> waiting_;
    std::function<void(bool)> onGameShown_;
};

}  // namespace platform

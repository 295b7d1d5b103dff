#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// The social network SDK as the game uses it: start it, and record app
// activations once it runs. Callbacks run from Poll(), on the main loop.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the SDK. `onInitialized` runs once it is ready; `onGameShown`
    // tells whether the game is visible while the SDK shows its own screens.
    virtual void Init(std::function<void()> onInitialized, std::function<void(bool gameShown)> onGameShown = {}) = 0;
    // Records one app activation; ignored (with a log line) before Init completes.
    virtual void ActivateApp() = 0;
    // Activations recorded on this install.
    virtual int32_t ActivationCount() const = 0;
    virtual void Poll() = 0;
};

}  // namespace platform

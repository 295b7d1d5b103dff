#pragma once
#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace Scripts::Controller {

// The splash shown when the app starts: on a first start it picks the
// language from the device, then it stays at least 1 s (after a 0.1 s
// pause), longer while its video plays, but never beyond 3 s, and hands
// over to the game.
class SplashScript : public platform::Behaviour {
public:
    static constexpr float kFirstPause = 0.1f;
    static constexpr float kMinSeconds = 1.0f;
    static constexpr float kMaxSeconds = 3.0f;

    bool attIsOk = false;
    // Whether the splash video is still playing; empty: there is no video.
    std::function<bool()> VideoPlayer;
    // The device's two-letter language; empty: the device culture's.
    std::function<std::string()> deviceLanguage;
    // A first start stored this language (the game may already have read another).
    std::function<void(const std::string&)> languageChosen;
    // Loads the game: called once the wait is over, if attIsOk.
    std::function<void()> loadGameScene;

    void Awake() override;
    void Start() override;
    bool finished() const { return finished_; }

private:
    platform::Routine Run();
    bool finished_ = false;
};

}  // namespace Scripts::Controller

#pragma once
#include <functional>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Scripts::Manager {
class LocalizedText;
}

namespace Scripts::Controller {

// The lose popup "Lose": the hidden word, a retry of the same word after a
// rewarded video, and a give-up button that appears only after a short
// pause. Nothing is recorded until the player gives the level up.
class LosePagePanel : public platform::Behaviour {
public:
    static constexpr float kGiveUpDelaySeconds = 2.0f;
    // A retry while the next video still loads waits this long for it, and
    // says "no video now" this long when none came.
    static constexpr float kVideoWaitSeconds = 10.0f;
    static constexpr float kNoVideoSeconds = 2.5f;
    static constexpr const char* kRetryKey = "lose_retry";
    static constexpr const char* kLoadingKey = "video_loading";
    static constexpr const char* kNoVideoKey = "video_unavailable";

    platform::Button* giveUp = nullptr;
    platform::Button* retryButton = nullptr;
    platform::Button* shopButton = nullptr;
    platform::Text* wordText = nullptr;
    Manager::LocalizedText* retryLabel = nullptr;  // the retry button's label

    // Hides the give-up button; it comes back kGiveUpDelaySeconds later.
    void SetPanel();
    void DelayOpenButton();
    // Replays the lost word once a rewarded video has been watched. While
    // the video still loads the button says so and the video opens when it
    // is ready, or the button says there is none after kVideoWaitSeconds.
    void RetryGame();
    // The shop, whose back leads here again.
    void OpenShopPanel();
    // Shares a picture of the popup's panel with the player's pick of target.
    void TakeShareWinPage();
    // Leaves the level as the leave-level popup does: records the loss,
    // moves to the next word, goes home.
    void GiveUp();

    void OnEnable() override;

    void OnDisable() override;

private:
    platform::Routine OpenButtonLater();
    platform::Routine WaitForVideo();
    void ShowRetryVideo();
    void ShowRetryState(const char* key, bool tappable);
    platform::RoutineHandle delay_;
    platform::RoutineHandle videoWait_;
    bool delayWanted_ = false;
};

}  // namespace Scripts::Controller

#pragma once

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace platform {
class Button;
}

namespace Scripts::Manager {
class LocalizedText;
}

namespace Scripts::Controller {

// The lose popup's retry: the same word again once a rewarded video has been
// watched. While the video still loads the button says so and the video
// opens when it is ready, or the button says there is none for a moment.
class RetryVideoOffer : public platform::Behaviour {
public:
    // A retry while the next video still loads waits this long for it, and
    // says "no video now" this long when none came.
    static constexpr float kVideoWaitSeconds = 10.0f;
    static constexpr float kNoVideoSeconds = 2.5f;
    static constexpr const char* kRetryKey = "lose_retry";
    static constexpr const char* kLoadingKey = "video_loading";
    static constexpr const char* kNoVideoKey = "video_unavailable";

    platform::Button* retryButton = nullptr;
    Manager::LocalizedText* retryLabel = nullptr;  // the retry button's label

    void RetryGame();

    void OnDisable() override;

private:
    platform::Routine WaitForVideo();
    void ShowRetryVideo();
    void ShowRetryState(const char* key, bool tappable);
    platform::RoutineHandle videoWait_;
};

}  // namespace Scripts::Controller

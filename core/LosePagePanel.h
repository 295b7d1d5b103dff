#pragma once
#include <functional>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Scripts::Controller {

// The lose popup "Lose": the hidden word, a retry of the same word (the
// economy's offer beside it), and a give-up button that appears only after a
// short pause. Nothing is recorded until the player gives the level up.
class LosePagePanel : public platform::Behaviour {
public:
    static constexpr float kGiveUpDelaySeconds = 2.0f;

    platform::Button* giveUp = nullptr;
    platform::Button* shopButton = nullptr;
    platform::Text* wordText = nullptr;

    // Hides the give-up button; it comes back kGiveUpDelaySeconds later.
    void SetPanel();
    void DelayOpenButton();
    // The shop, whose back leads here again.
    void OpenShopPanel();
    // Shares a picture of the popup's panel with the player's pick of target.
    void TakeShareWinPage();
    // Leaves the level as the leave-level popup does: records the loss,
    // moves to the next word, goes home.
    void GiveUp();

    void OnEnable() override;

private:
    platform::Routine OpenButtonLater();
    platform::RoutineHandle delay_;
    bool delayWanted_ = false;
};

}  // namespace Scripts::Controller

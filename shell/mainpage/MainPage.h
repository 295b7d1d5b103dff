#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace Scripts::Effect {
class UIShakeEffect;
}

namespace platform {
class Text;
}

namespace Scripts::Controller {

class MainScreenLogoAnimation;

// The main page: its coming-soon bubble and the pulses of its buttons.
class MainPage : public platform::Behaviour {
public:
    static constexpr float kShakeStep = 0.15f;

    float duration = 0.25f;
    float waitingDuration = 1.0f;
    platform::Element* comingSoonBubble = nullptr;
    std::vector<Effect::UIShakeEffect*> shakeEffects;

    // Laid out by the builder: the logo played and the play button's level
    // line refreshed whenever the page is shown.
    MainScreenLogoAnimation* logo = nullptr;
    platform::Text* levelText = nullptr;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    // Shows the coming-soon bubble for a moment.
    void Open();
    // Plays the shake effects in turn, 0.15 s apart.
    void PlayShake();

private:
    platform::Routine Shakes();
    void ShowLevel();
    int shownLevel_ = -1;
    std::string shownLabel_;  // the "level_no" text shown
};

}  // namespace Scripts::Controller

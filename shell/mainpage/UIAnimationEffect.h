#pragma once
#include "platform/Behaviour.h"

namespace Scripts::Effect {

// Spins its element about the axis out of the screen, a full turn every
// `duration` seconds at constant speed, for as long as it is shown.
class UIAnimationEffect : public platform::Behaviour {
public:
    float duration = 2.0f;

    void OnEnable() override { PlayEffect(); }
    void OnDisable() override;
    void PlayEffect();
};

}  // namespace Scripts::Effect

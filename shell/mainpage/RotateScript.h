#pragma once
#include <optional>

#include "platform/Behaviour.h"

namespace Scripts::Effect {

// While shown, turns its element towards `Degree` by the shortest way over
// `Duration` seconds, again and again from its starting turn.
class RotateScript : public platform::Behaviour {
public:
    float Degree = 359;
    float Duration = 1;

    void OnEnable() override;
    void OnDisable() override;

    // The change of angle a turn makes: `to - from` folded into (-180, 180].
    static float ShortestTurn(float from, float to);

private:
    std::optional<float> startZ_;
};

}  // namespace Scripts::Effect

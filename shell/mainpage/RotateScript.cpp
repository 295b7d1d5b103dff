/*
 * Repeats a turn from the angle found at the first enable, and stops it on disable.
 */
#include "shell/mainpage/RotateScript.h"

#include <cmath>

#include "platform/ElementTweens.h"
#include "platform/Scene.h"

namespace Scripts::Effect {

float RotateScript::ShortestTurn(float from, float to) {
    // The remainder keeps its sign: from 0 to 359 gives 359, folded to -1.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

void RotateScript::OnEnable() {
    auto& e = element();
    if (!startZ_) startZ_ = e.localEulerAngles.z;
    scene().tweens().Kill(e.id());
    e.localEulerAngles.z = *startZ_;
    platform::tweens::RotateZ(e, *startZ_ + ShortestTurn(*startZ_, Degree), Duration).SetLoops(-1);
}

void RotateScript::OnDisable() { scene().tweens().Kill(element().id()); }

}  // namespace Scripts::Effect

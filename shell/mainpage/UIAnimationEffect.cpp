#include "shell/mainpage/UIAnimationEffect.h"

#include "platform/ElementTweens.h"
#include "platform/Scene.h"

namespace Scripts::Effect {

void UIAnimationEffect::PlayEffect() {
    auto& e = element();
    scene().tweens().Kill(e.id());
    // Each loop adds a further turn to where the last one ended.
    platform::tweens::RotateZ(e, e.localEulerAngles.z + 360, duration)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental);
}

void UIAnimationEffect::OnDisable() { scene().tweens().Kill(element().id()); }

}  // namespace Scripts::Effect

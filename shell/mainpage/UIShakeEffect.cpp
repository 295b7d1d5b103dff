/*
 * Scales the target to `strenght` after a delay, then back to 1.
 */
#include "shell/mainpage/UIShakeEffect.h"

#include "platform/ElementTweens.h"
#include "platform/Scene.h"

namespace Scripts::Effect {

namespace tw = platform::tweens;

void UIShakeEffect::PlayEffect() {
    auto& e = target();
    auto& tweens = scene().tweens();
    tweens.Kill(e.id());
    platform::Element* ep = &e;
    const float back = kBackSeconds;
    // Runs after PlayEffect has returned, so it captures copies, not references to locals.
    tw::Scale(e, {strenght, strenght, strenght}, duration).SetDelay(kDelay).OnComplete([ep, back] {
        tw::Scale(*ep, {1, 1, 1}, back);
    });
}

}  // namespace Scripts::Effect

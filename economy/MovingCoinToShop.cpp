#include "economy/MovingCoinToShop.h"

#include <algorithm>
#include <cmath>

#include "platform/ElementTweens.h"
#include "platform/Scene.h"

namespace Scripts::Controller {

using platform::Element;
using platform::Vector2;
using platform::Vector3;

void MovingCoinToShop::OnEnable() {
    if (flying_ || !target) return;
    flying_ = true;
    Element* coin = &element();
    auto& tweens = scene().tweens();
    const Vector3 s = coin->position();
    const Vector3 t = target->position();
    // Control points: level with the start above the target, then halfway up
    // between the two, above the target.
    const platform::BezierSegment segment{{t.x, s.y, 0},
                                          {t.x, std::min(s.y, t.y) + std::fabs(s.y - t.y) / 2, 0},
                                          {t.x, t.y, 0}};
    tweens.Path([coin] { return coin->position(); }, [coin](Vector3 p) { coin->SetWorldPosition(p); }, {segment},
                duration)
        .SetEase(platform::Ease::InOutSine)
        .SetDelay(delay)
        .SetTarget(coin->id())
        .OnComplete([this] { Arrive(); });
    const Vector2 targetSize = target->size();
    tweens.To<Vector2>([coin] { return coin->sizeDelta; }, [coin](Vector2 v) { coin->sizeDelta = v; }, targetSize,
                       duration)
        .SetEase(platform::Ease::Linear)
        .SetDelay(delay)
        .SetTarget(coin->id());
}

void MovingCoinToShop::Arrive() {
    arrived_ = true;
    Element* t = target;
    if (t) {
        // Several coins arrive close together: each restarts the pulse from rest.
        scene().tweens().Kill(t->id());
        t->localScale = Vector3::One();
        platform::tweens::Scale(*t, {kPulseScale, kPulseScale, 1}, kPulseSeconds)
            .SetLoops(2, platform::LoopType::Yoyo)
            .OnComplete([t] { t->localScale = Vector3::One(); });
    }
    Element* coin = &element();
    scene().tweens()
        .To<float>(0.0f, 1.0f, 2 * kPulseSeconds + kRemoveAfterSeconds, [](float) {})
        .SetTarget(coin->id())
        .OnComplete([coin] { coin->scene().Destroy(*coin); });
}

}  // namespace Scripts::Controller

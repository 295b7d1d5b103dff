#pragma once
#include <functional>

namespace platform {

// Penner's easing curves. Unset means the engine default (OutQuad) for
// tweens and Linear for sequences.
enum class Ease {
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// A custom curve: maps progress 0..1 to eased progress (0 -> 0, 1 -> 1 expected).
using EaseFunction = std::function<float(float)>;

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1] (t is clamped). Every curve gives exactly 0
// at t = 0 and 1 at t = 1; back and elastic curves overshoot in between.
float EaseEvaluate(Ease ease, float t);

}  // namespace platform

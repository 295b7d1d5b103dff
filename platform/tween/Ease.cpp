#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// The "in" curves; out and in-out variants are derived from them below.
float InLinear(float t) { return t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float InElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = kElasticPeriod / 4;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / kElasticPeriod);
}
float InBack(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float OutBounceCurve(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounceCurve(1 - t); }

using Curve = float (*)(float);

// One entry per family, in the order of the enum (In, Out, InOut follow each other).
constexpr Curve kInCurves[] = {InSine, InQuad, InCubic, InQuart, InQuint,
                               InExpo, InCirc, InElastic, InBack, InBounce};

float Out(Curve in, float t) { return 1 - in(1 - t); }
float InOut(Curve in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

float EaseEvaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    if (ease == Ease::Unset) ease = kDefaultEase;
    if (ease == Ease::Linear) return InLinear(t);
    int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    Curve in = kInCurves[index / 3];
    switch (index % 3) {
        case 0: return in(t);
        case 1: return Out(in, t);
        default: return InOut(in, t);
    }
}

}  // namespace platform

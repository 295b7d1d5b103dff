/*
 * Checks the easing function mostly by properties that hold for whole groups of curves: exact
 * ends, clamping, steady rise, overshoot on the right side and mirror symmetry. A few computed
 * values then pin down single formulas. The scans sample a curve in steps of 1/1000, and a failure
 * prints the number of the enum value, since the curves have no printable name here.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using platform::Ease;
using platform::EaseEvaluate;

namespace {

// The curves for the end-point test. The list is kept by hand, so a new curve is covered only once
// it is added here.
constexpr Ease kAll[] = {
    Ease::Unset,      Ease::Linear,     Ease::InSine,      Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,     Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,
    Ease::OutQuart,   Ease::InOutQuart, Ease::InQuint,     Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,
    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,      Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic, Ease::InBack,    Ease::OutBack,      Ease::InOutBack,  Ease::InBounce,
    Ease::OutBounce,  Ease::InOutBounce,
};

// Curves that never turn back. Back, elastic and bounce are left out because they reverse on the
// way.
constexpr Ease kMonotonic[] = {
    Ease::Linear,    Ease::InSine,   Ease::OutSine,    Ease::InOutSine, Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,  Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint, Ease::OutQuint,   Ease::InOutQuint, Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,   Ease::OutCirc,    Ease::InOutCirc,
};

std::string Name(Ease e) { return std::to_string(static_cast<int>(e)); }

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAll) {
        // Exact comparison on purpose: a finished tween has to land on its target without a
        // rounding remainder.
        EXPECT_EQ(EaseEvaluate(e, 0), 0.0f) << Name(e);
        EXPECT_EQ(EaseEvaluate(e, 1), 1.0f) << Name(e);
        // Out of range input is clamped, never extrapolated.
        EXPECT_EQ(EaseEvaluate(e, -0.5f), 0.0f) << Name(e);
        EXPECT_EQ(EaseEvaluate(e, 2), 1.0f) << Name(e);
        // Continuous at the ends: no jump just inside them (circ is steep there, hence 1e-6).
        EXPECT_NEAR(EaseEvaluate(e, 1e-6f), 0.0f, 0.01f) << Name(e);
        // For InCirc the gap to 1 is about sqrt(2 * 1e-6) = 0.0014, well inside 0.01. At a
        // distance of 1e-3 it would be 0.045 and fail.
        EXPECT_NEAR(EaseEvaluate(e, 1 - 1e-6f), 1.0f, 0.01f) << Name(e);
    }
}

TEST(EaseTest, PowerAndSmoothCurvesRiseMonotonicallyWithinRange) {
    for (Ease e : kMonotonic) {
        float prev = 0;
        for (int i = 1; i <= 1000; ++i) {
            float v = EaseEvaluate(e, i / 1000.0f);
            // The slack covers float rounding between neighbouring samples. The upper bound needs
            // none.
            ASSERT_GE(v, prev - 1e-6f) << Name(e) << " at " << i;
            ASSERT_LE(v, 1.0f) << Name(e);
            prev = v;
        }
    }
}

// Lowest of 1001 samples, both ends included. As curves start at 0, the result is at most 0, so
// "Min >= 0" below means that the curve never dips.
float Min(Ease e) {
    float m = 1;
    for (int i = 0; i <= 1000; ++i) m = std::min(m, EaseEvaluate(e, i / 1000.0f));
    return m;
}
// The counterpart: the end value 1 is among the samples, so "Max <= 1" means that the curve never
// overshoots.
float Max(Ease e) {
    float m = 0;
    for (int i = 0; i <= 1000; ++i) m = std::max(m, EaseEvaluate(e, i / 1000.0f));
    return m;
}

TEST(EaseTest, BackAndElasticOvershootOnTheirSide) {
    // In curves dip below 0 early, out curves rise above 1 late, in-out both.
    EXPECT_LT(Min(Ease::InBack), -0.05f);
    EXPECT_LE(Max(Ease::InBack), 1.0f);
    EXPECT_GT(Max(Ease::OutBack), 1.05f);
    EXPECT_GE(Min(Ease::OutBack), 0.0f);
    EXPECT_LT(Min(Ease::InOutBack), -0.05f);
    EXPECT_GT(Max(Ease::InOutBack), 1.05f);
    EXPECT_LT(Min(Ease::InElastic), -0.1f);
    EXPECT_GT(Max(Ease::OutElastic), 1.1f);
    EXPECT_LT(Min(Ease::InOutElastic), -0.05f);
    EXPECT_GT(Max(Ease::InOutElastic), 1.05f);
}

TEST(EaseTest, BounceStaysInRangeAndTouchesTheEndBeforeFinishing) {
    for (Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        EXPECT_GE(Min(e), -1e-6f) << Name(e);
        EXPECT_LE(Max(e), 1.0f + 1e-6f) << Name(e);
    }
    // Out-bounce lands on 1 at t = 1/2.75, bounces down and lands again.
    EXPECT_NEAR(EaseEvaluate(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f);
    // Between the landings at 1/2.75 = 0.364 and 2/2.75 = 0.727 the curve dips to 0.75, near t =
    // 0.545.
    EXPECT_LT(EaseEvaluate(Ease::OutBounce, 0.55f), 0.8f);
    EXPECT_NEAR(EaseEvaluate(Ease::OutBounce, 2 / 2.75f), 1.0f, 1e-5f);
}

TEST(EaseTest, OutAndInOutMirrorTheInCurve) {
    // Each row holds the in, out and in-out curve of one family, in the order the indexes below
    // rely on.
    const Ease families[][3] = {{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                                {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
                                {Ease::InBack, Ease::OutBack, Ease::InOutBack},
                                {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}};
    for (auto& f : families) {
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f}) {
            // The out curve is the in curve turned by half a turn. For quad at t = 0.3: 1 - 0.7 *
            // 0.7 = 0.51.
            EXPECT_NEAR(EaseEvaluate(f[1], t), 1 - EaseEvaluate(f[0], 1 - t), 1e-5f) << Name(f[1]);
            // The first half of in-out is the in curve at half size, the second half its mirror
            // image. For quad at t = 0.3: 0.09 / 2 = 0.045 at 0.15, and 0.955 at 0.85. This holds
            // for back too, so a larger overshoot for InOutBack alone would fail here.
            EXPECT_NEAR(EaseEvaluate(f[2], t / 2), EaseEvaluate(f[0], t) / 2, 1e-5f) << Name(f[2]);
            EXPECT_NEAR(EaseEvaluate(f[2], 1 - t / 2), 1 - EaseEvaluate(f[0], t) / 2, 1e-5f) << Name(f[2]);
        }
        EXPECT_NEAR(EaseEvaluate(f[2], 0.5f), 0.5f, 1e-5f);
    }
}

TEST(EaseTest, KnownValues) {
    // Worked out from the formulas: InExpo is 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125, InCirc is 1 -
    // sqrt(1 - 0.36) = 0.2, and OutSine is sin(pi / 4). Unset gives the same 0.75 as OutQuad.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},  {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},    {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InExpo, 0.5f, 0.03125f}, {Ease::InCirc, 0.6f, 0.2f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 1e-5f) << Name(c.ease);
}

}  // namespace

/*
 * Plays the ready-made effects (shake, punch, path, counting, text reveal) on a TweenManager and
 * judges them by the values their setters receive. Motion tests mostly record one value per frame
 * until the tween ends, then look at range, direction and last value; text tests collect the
 * strings written. Each case has its own manager, so random state and running tweens do not leak
 * between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"
#include "tests/platform/tween/TweenTestSupport.h"

using namespace platform;
using tweentest::Prop3;
using tweentest::RunFor;

namespace {

constexpr float kFrame = 1.0f / 60;

// Every value the property takes, frame by frame, until the tween ends.
std::vector<Vector3> Record(TweenManager& tweens, Prop3& p, Tween t) {
    std::vector<Vector3> out;
    // The frame limit keeps a tween that never ends from hanging the test. The last entry is the
    // value written on completion, which the callers compare with the target.
    for (int i = 0; i < 100000 && t.IsActive(); ++i) {
        tweens.Update(kFrame, kFrame);
        out.push_back(p.value);
    }
    return out;
}

TEST(ShakeTest, StaysWithinStrengthFadesOutAndEndsOnTheStartValue) {
    TweenManager tweens;
    // A fixed seed makes the random directions, and so the distances checked below, the same on
    // every run.
    tweens.Seed(3);
    Prop3 p{{100, 50, 0}};
    const Vector3 home = p.value;
    auto path = Record(tweens, p, tweens.Shake(p.get(), p.set(), 0.5f, Vector3{10, 10, 0}));
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), home);
    // Largest distance from home in the first third of the frames, and in the rest.
    float early = 0, late = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        Vector3 d = path[i] - home;
        EXPECT_LE(std::abs(d.x), 10.0f + 1e-4f);
        EXPECT_LE(std::abs(d.y), 10.0f + 1e-4f);
        // An axis with strength 0 must not move at all, hence no tolerance.
        EXPECT_EQ(d.z, 0.0f);
        (i < path.size() / 3 ? early : late) = std::max(i < path.size() / 3 ? early : late, d.Length());
    }
    EXPECT_GT(early, 5.0f);  // it really shakes
    EXPECT_LT(late, early);  // and calms down
}

TEST(ShakeTest, MovesSwingToTheOtherSideAndASeedRepeatsTheShake) {
    // Each call builds a new manager and property, so two runs can differ only by seed and
    // randomness.
    auto shake = [](uint32_t seed, float randomness) {
        TweenManager tweens;
        tweens.Seed(seed);
        Prop3 p;
        return Record(tweens, p, tweens.Shake(p.get(), p.set(), 1.0f, 10.0f, 10, randomness, false));
    };
    auto a = shake(7, 90), b = shake(7, 90), c = shake(8, 90);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Without randomness every move heads straight back through the start.
    auto straight = shake(1, 0);
    // One second at 60 frames gives 60 samples, or 6 per move. Integer division still gives 6 if
    // rounding adds a frame.
    const size_t perMove = straight.size() / 10;  // 10 moves of 6 frames
    // Compares the ends of moves 1 to 9 pairwise; sample m * 6 - 1 is the last of move m. The
    // tenth move is left out because it goes home instead of across.
    for (size_t m = 1; m + 1 < 10; ++m) {
        Vector3 here = straight[m * perMove - 1], next = straight[(m + 1) * perMove - 1];
        EXPECT_NEAR(here.x, -next.x, 1e-3f) << m;
        EXPECT_NEAR(here.y, -next.y, 1e-3f) << m;
        EXPECT_NEAR(here.xy().Length(), 10.0f, 1e-3f) << m;
    }
}

TEST(PunchTest, GoesOutBySwingsBackAndEndsHome) {
    for (float elasticity : {0.0f, 1.0f}) {
        TweenManager tweens;
        Prop3 p{{1, 1, 1}};
        auto path = Record(tweens, p, tweens.Punch(p.get(), p.set(), {0.2f, 0.2f, 0}, 0.5f, 6, elasticity));
        float most = 0, least = 0;
        for (const Vector3& v : path) {
            // Displacement from the home value 1: `most` is the furthest outward, `least` the
            // furthest past home on the other side.
            most = std::max(most, v.x - 1);
            least = std::min(least, v.x - 1);
            // Both axes are punched by the same amount, so they have to move in step.
            EXPECT_FLOAT_EQ(v.x, v.y);
            EXPECT_EQ(v.z, 1.0f);
        }
        EXPECT_NEAR(most, 0.2f, 1e-4f);
        if (elasticity == 0)
            EXPECT_GE(least, -1e-6f);  // never past the start
        else
            EXPECT_LT(least, -0.05f);  // swings back past it
        EXPECT_GT(path[2].x, 1.0f);  // the first move is outwards
        EXPECT_EQ(path.back(), Vector3(1, 1, 1));
    }
}

TEST(PathTest, FlyingCoinDriftsSidewaysFirstAndLandsOnTheTarget) {
    TweenManager tweens;
    Prop3 coin{{0, 0, 0}};
    const Vector3 s = coin.value, t{300, 600, 0};
    // With these numbers the points are (300, 0), (300, 300) and the target (300, 600). The first
    // lies straight sideways of the start, so the coin leaves horizontally and turns upwards
    // later.
    BezierSegment flight{{t.x, s.y, 0}, {t.x, std::min(s.y, t.y) + std::abs(s.y - t.y) / 2, 0}, t};
    Tween tw = tweens.Path(coin.get(), coin.set(), {flight}, 0.75f).SetEase(Ease::InOutSine).SetDelay(0.3f);
    RunFor(tweens, 0.3f);
    EXPECT_EQ(coin.value, s);
    RunFor(tweens, 0.15f);
    // 0.15 s into the 0.75 s flight the sideways part still dominates.
    EXPECT_GT(coin.value.x, 3 * coin.value.y);
    auto rest = Record(tweens, coin, tw);
    EXPECT_EQ(rest.back(), t);
}

TEST(PathTest, LinearProgressMovesAtEvenSpeedAcrossSegments) {
    TweenManager tweens;
    Prop3 p{{0, 0, 0}};
    // A short straight segment, then a long curved one.
    std::vector<BezierSegment> path = {{{10, 0, 0}, {20, 0, 0}, {30, 0, 0}},
                                       {{200, 0, 0}, {230, 200, 0}, {30, 300, 0}}};
    // The first segment is 30 long, the second over 300. Giving each the same time would make the
    // steps differ about tenfold, so progress has to follow the length of the path.
    auto pts = Record(tweens, p, tweens.Path(p.get(), p.set(), path, 1.0f).SetEase(Ease::Linear));
    std::vector<float> steps;
    // The last step is skipped, as the tween may end partway through that frame.
    for (size_t i = 1; i + 1 < pts.size(); ++i) steps.push_back((pts[i] - pts[i - 1]).Length());
    auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT(*hi / *lo, 1.05f);
    EXPECT_EQ(pts.back(), Vector3(30, 300, 0));
}

TEST(CountTest, CountsThroughEveryShownNumberAndEndsOnTheTarget) {
    for (auto [from, to] : {std::pair{250, 1250}, std::pair{80, 5}}) {
        TweenManager tweens;
        std::vector<std::string> texts;
        tweens.CountTo(from, to, 1.0f, [&](const std::string& s) { texts.push_back(s); });
        RunFor(tweens, 1.1f);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), std::to_string(to));
        // At 60 frames a count from 250 to 1250 has to skip numbers, so what is required is a
        // strict move towards the target, not every integer.
        for (size_t i = 1; i < texts.size(); ++i) {
            EXPECT_NE(texts[i], texts[i - 1]);  // only changes are written
            int a = std::stoi(texts[i - 1]), b = std::stoi(texts[i]);
            EXPECT_TRUE(from < to ? b > a : b < a) << a << " -> " << b;
        }
    }
}

TEST(CountTest, UsesTheGivenFormat) {
    TweenManager tweens;
    std::string text;
    tweens.CountTo(0, 3, 0.5f, [&](const std::string& s) { text = s; }, [](int32_t v) {
        return "x" + std::to_string(v);
    });
    RunFor(tweens, 0.5f);
    EXPECT_EQ(text, "x3");
}

TEST(RevealTextTest, RevealsCharacterByCharacterAndEndsWithTheWholeText) {
    TweenManager tweens;
    std::string text;
    std::vector<std::string> seen;
    const std::string full = "<color=#88be9b>Bravo</color> ç!";
    tweens.RevealText(full, 1.0f, [&](const std::string& s) {
        text = s;
        seen.push_back(s);
    }).SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(text, "<color=#88be9b>Brav</color>");  // 8 visible: 4 of them at half time
    // Each remaining character lasts 0.125 s, several frames, so the counts 5 to 8 are met one by
    // one and frames that change nothing write nothing.
    RunFor(tweens, 0.6f);
    EXPECT_EQ(text, full);
    EXPECT_EQ(seen.size(), 5u);  // then one new text per newly shown character
}

TEST(RevealTextTest, Utf16TextsRevealWholeCodePoints) {
    TweenManager tweens;
    std::u16string text;
    // Three characters in four UTF-16 units. After a third of the time one character shows, which
    // takes both halves of the emoji's surrogate pair.
    const std::u16string full = u"\U0001F600ab";
    tweens.RevealText(full, 0.3f, [&](const std::u16string& s) { text = s; }).SetEase(Ease::Linear);
    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(text, u"\U0001F600");
    RunFor(tweens, 0.3f);
    EXPECT_EQ(text, full);
}

}  // namespace

/*
 * Drives a TweenManager by hand, frame by frame, and checks the values tweens write, the callbacks
 * they fire and the state their handles report. Update takes game seconds first and real seconds
 * second, so the tests pass equal values unless they are about the time scale. Values live in
 * Prop, whose accessors capture its address, so a Prop must stay in place for as long as its
 * tweens can run. Its count of sets tells a tween that never wrote from one that wrote the same
 * value again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"
#include "tests/platform/tween/TweenTestSupport.h"

using namespace platform;
using tweentest::Prop;
using tweentest::RunFor;

namespace {

TEST(TweenTest, EasesWithTheDefaultCurveAndEndsExactlyOnTheEndValue) {
    TweenManager tweens;
    Prop p;
    bool completed = false;
    Tween t = tweens.To<float>(p.get(), p.set(), 10.0f, 1.0f).OnComplete([&] { completed = true; });
    tweens.Update(0.5f, 0.5f);
    // Out-quad gives 1 - (1 - 0.5)² = 0.75, times the span of 10.
    EXPECT_NEAR(p.value, 7.5f, 1e-5f);  // out-quad at half time
    EXPECT_TRUE(t.IsActive());
    tweens.Update(0.25f, 0.25f);
    EXPECT_FALSE(completed);
    // Elapsed time reaches 1.05 s of 1 s. The exact comparison below needs the end value itself,
    // not a curve result that is merely close to it.
    tweens.Update(0.3f, 0.3f);  // overshooting the end by a frame
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenTest, StartValueIsReadWhenTheDelayEndsAndLeftoverTimeIsKept) {
    TweenManager tweens;
    Prop p{2};
    tweens.To<float>(p.get(), p.set(), 12.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    tweens.Update(0.4f, 0.4f);
    EXPECT_EQ(p.sets, 0);  // untouched during the delay
    p.value = 4;           // someone else moves it meanwhile
    // 0.4 + 0.35 - 0.5 leaves 0.25 s of play. Starting from 4 gives 4 + 8 * 0.25 = 6; a start read
    // at creation would give 2 + 10 * 0.25 = 4.5.
    tweens.Update(0.35f, 0.35f);  // 0.25 s past the delay
    EXPECT_NEAR(p.value, 4 + 8 * 0.25f, 1e-5f);
}

TEST(TweenTest, TweensChainedOnOnePropertyCompose) {
    TweenManager tweens;
    Prop p;
    tweens.To<float>(p.get(), p.set(), 10.0f, 0.5f).SetEase(Ease::Linear);
    tweens.To<float>(p.get(), p.set(), 20.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    RunFor(tweens, 0.75f);
    // The second tween takes its start from the 10 the first one left, and 0.25 s of its 0.5 s
    // covers half the way to 20.
    EXPECT_NEAR(p.value, 15.0f, 0.01f);
    RunFor(tweens, 0.5f);
    EXPECT_EQ(p.value, 20.0f);
}

// At 1.25 s the second loop is a quarter through: Restart gives 2.5, Yoyo runs back to 7.5 and
// Incremental adds a finished loop for 12.5. Times beyond the last loop settle on its end, so Yoyo
// rests at 10 after three loops but at 0 after two. At 2.75 s Yoyo is in its third loop, forwards
// again, hence 7.5.
TEST(TweenTest, LoopTypesShapeTheValueAcrossLoops) {
    struct Case {
        LoopType type;
        int loops;
        float at;
        float expected;
    } cases[] = {
        {LoopType::Restart, 3, 1.25f, 2.5f},       {LoopType::Yoyo, 3, 1.25f, 7.5f},
        {LoopType::Incremental, 3, 1.25f, 12.5f},  {LoopType::Restart, 3, 3.5f, 10.0f},
        {LoopType::Yoyo, 3, 3.5f, 10.0f},          {LoopType::Yoyo, 2, 2.5f, 0.0f},
        {LoopType::Incremental, 3, 3.5f, 30.0f},   {LoopType::Yoyo, 4, 2.75f, 7.5f},
    };
    for (const Case& c : cases) {
        TweenManager tweens;
        Prop p;
        tweens.To<float>(p.get(), p.set(), 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        tweens.Update(c.at, c.at);  // one frame: loops crossed inside it
        EXPECT_NEAR(p.value, c.expected, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
    }
}

TEST(TweenTest, YoyoPlaysTheSameCurveBackwards) {
    TweenManager tweens;
    Prop p;
    tweens.To<float>(p.get(), p.set(), 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    tweens.Update(1.25f, 1.25f);
    // A quarter into the backward loop the curve is read at 0.75, giving 0.5625. Easing the way
    // back afresh would give 1 - 0.25² = 0.9375 instead.
    EXPECT_NEAR(p.value, EaseEvaluate(Ease::InQuad, 0.75f), 1e-5f);
}

TEST(TweenTest, EndlessLoopsNeverComplete) {
    TweenManager tweens;
    Prop p;
    int completes = 0;
    Tween t = tweens.To<float>(p.get(), p.set(), 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completes;
    });
    RunFor(tweens, 100.0f, 0.1f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(std::isinf(t.Duration()));
    // Completing an endless tween finishes the loop in progress.
    tweens.Update(0.2f, 0.2f);  // 100.2 s: loop 200 (forwards), 40 % in
    // Loop 200, counted from zero, is even and so runs forwards, which is why completing lands on
    // 1 and not 0. The extra 0.2 s keeps clear of the loop boundary, where rounding over 1000
    // frames could tip the tween into either loop.
    t.Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenTest, RealtimeTweensIgnoreTheTimeScale) {
    TweenManager tweens;
    Prop game, real;
    tweens.To<float>(game.get(), game.set(), 1.0f, 1.0f);
    tweens.To<float>(real.get(), real.set(), 1.0f, 1.0f).SetUpdate(true);
    for (int i = 0; i < 60; ++i) tweens.Update(0, 1.0f / 60);  // time scale 0
    EXPECT_EQ(game.value, 0.0f);  // started, but no game time has passed
    EXPECT_FLOAT_EQ(real.value, 1.0f);
}

TEST(TweenTest, KillByTargetStopsWithoutTheEndStepUnlessCompleting) {
    TweenManager tweens;
    Prop a, b, c;
    std::vector<std::string> events;
    tweens.To<float>(a.get(), a.set(), 10.0f, 1.0f).SetTarget(7).OnComplete([&] { events.push_back("a done"); })
        .OnKill([&] { events.push_back("a killed"); });
    // The five second delay outlasts the wait below, so b is still unwritten when its target is
    // killed. A waiting tween must be found by target just like a running one.
    tweens.To<float>(b.get(), b.set(), 10.0f, 1.0f).SetTarget(7).SetDelay(5).OnComplete([&] {
        events.push_back("b done");
    });
    Tween other = tweens.To<float>(c.get(), c.set(), 10.0f, 1.0f).SetTarget(8);
    RunFor(tweens, 0.5f);
    float mid = a.value;
    EXPECT_TRUE(tweens.IsTweening(7));

    tweens.Kill(7);
    EXPECT_FALSE(tweens.IsTweening(7));
    // Both tweens of target 7 end, but b has no kill callback and neither may report completion,
    // so a single event is left.
    EXPECT_EQ(events, (std::vector<std::string>{"a killed"}));
    RunFor(tweens, 2.0f);
    EXPECT_EQ(a.value, mid);
    EXPECT_EQ(b.sets, 0);
    EXPECT_EQ(c.value, 10.0f);  // another target runs on

    tweens.To<float>(a.get(), a.set(), 3.0f, 1.0f).SetTarget(9).OnComplete([&] { events.push_back("a2 done"); });
    tweens.To<float>(b.get(), b.set(), 4.0f, 1.0f).SetTarget(9).SetDelay(5);
    // Passing true writes the end values and fires completion at once, with no Update in between.
    tweens.Kill(9, true);
    EXPECT_EQ(a.value, 3.0f);
    EXPECT_EQ(b.value, 4.0f);  // the end value even before its delay had passed
    EXPECT_EQ(events.back(), "a2 done");
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenTest, RetargetingMovesTheTweenInTheIndex) {
    TweenManager tweens;
    Prop p;
    Tween t = tweens.To<float>(p.get(), p.set(), 1.0f, 1.0f).SetTarget(1);
    // The old target must lose its entry as well as the new one gaining it, or Kill(1) would still
    // end this tween.
    t.SetTarget(2);
    tweens.Kill(1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(tweens.IsTweening(1));
    tweens.Kill(2);
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenTest, HandlesOfFinishedKilledOrOrphanedTweensAreHarmless) {
    // Declared outside the manager's scope, so the property and the handles both outlive the
    // manager.
    Prop p;
    Tween finished, killed, empty;
    {
        TweenManager tweens;
        finished = tweens.To<float>(p.get(), p.set(), 1.0f, 0.1f);
        killed = tweens.To<float>(p.get(), p.set(), 1.0f, 5.0f);
        tweens.Update(0.2f, 0.2f);
        killed.Kill();
        // A second kill through the same handle must be a no-op.
        killed.Kill();
        tweens.Update(0.2f, 0.2f);
        for (Tween* h : {&finished, &killed, &empty}) {
            EXPECT_FALSE(h->IsActive());
            EXPECT_FALSE(h->IsPlaying());
            // Setters on a dead handle still return something to chain on, and Complete must not
            // reach the callback given just before it, as FAIL would show.
            h->SetEase(Ease::InBack).SetDelay(1).SetLoops(3).OnComplete([] { FAIL(); }).Complete();
            EXPECT_EQ(h->Duration(), 0.0f);
        }
    }
    // The manager is gone: still safe.
    finished.Kill(true);
    killed.Pause();
    EXPECT_FALSE(finished.IsActive());
}

TEST(TweenTest, CallbacksMayKillAndCreateTweensDuringUpdate) {
    TweenManager tweens;
    Prop a, b, c;
    Tween second;
    Tween created;
    tweens.To<float>(a.get(), a.set(), 1.0f, 0.1f).OnComplete([&] {
        second.Kill();  // later in the update order: must not move this frame
        created = tweens.To<float>(c.get(), c.set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    second = tweens.To<float>(b.get(), b.set(), 1.0f, 1.0f);
    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(b.sets, 0);
    EXPECT_EQ(c.sets, 0);  // created during the update: first moves next frame
    EXPECT_TRUE(created.IsActive());
    tweens.Update(0.25f, 0.25f);
    // The new tween's clock starts with this second update, so it has played 0.25 s, not 0.35 s.
    EXPECT_NEAR(c.value, 0.25f, 1e-5f);
    EXPECT_EQ(b.sets, 0);
}

TEST(TweenTest, KillAllFromACallbackStopsTheRestOfTheFrame) {
    TweenManager tweens;
    Prop a, b;
    // The callback runs after the value is written, so a counts one set. KillAll then ends the
    // very tween whose callback is running, and the loop over the tweens must survive that.
    tweens.To<float>(a.get(), a.set(), 1.0f, 1.0f).OnUpdate([&] { tweens.KillAll(); });
    tweens.To<float>(b.get(), b.set(), 1.0f, 1.0f);
    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(a.sets, 1);
    EXPECT_EQ(b.sets, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenTest, TweensUpdateInCreationOrder) {
    TweenManager tweens;
    Prop p;
    tweens.To<float>(p.get(), p.set(), 1.0f, 1.0f);
    tweens.To<float>(p.get(), p.set(), -1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    // The first wrote 0.75 (out-quad), then the second started from there and wrote last.
    EXPECT_NEAR(p.value, 0.75f - 1.75f * 0.5f, 1e-5f);
}

TEST(TweenTest, ZeroDurationSetsTheEndValueOnItsFirstUpdate) {
    TweenManager tweens;
    Prop p;
    bool done = false;
    tweens.To<float>(p.get(), p.set(), 5.0f, 0.0f).OnComplete([&] { done = true; });
    EXPECT_EQ(p.value, 0.0f);
    // Creating the tween writes nothing. With no duration, progress cannot come from dividing
    // elapsed time by it, since this frame would make that 0 / 0.
    tweens.Update(0.0f, 0.0f);  // even a frame of no time
    EXPECT_EQ(p.value, 5.0f);
    EXPECT_TRUE(done);
}

TEST(TweenTest, RelativeAndFrom) {
    TweenManager tweens;
    Prop rel{3}, from{3};
    tweens.To<float>(rel.get(), rel.set(), 2.0f, 1.0f).SetRelative();
    tweens.To<float>(from.get(), from.set(), 10.0f, 1.0f).SetEase(Ease::Linear).From();
    // From swaps the ends: the tween runs from 10 back to the 3 that was there, so half time gives
    // 6.5. The relative one adds its 2 to the start and ends on 5.
    EXPECT_EQ(from.value, 10.0f);  // jumps to the from value at once
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(from.value, 6.5f, 1e-5f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(rel.value, 5.0f);
    EXPECT_EQ(from.value, 3.0f);
}

TEST(TweenTest, PausedTweensHoldTheirTime) {
    TweenManager tweens;
    Prop p;
    Tween t = tweens.To<float>(p.get(), p.set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.25f, 0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Five seconds would finish the tween if a pause only hid its progress. After Play the next
    // 0.25 s adds to the earlier 0.25 s, giving 0.5.
    tweens.Update(5, 5);
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-6f);
    t.Play();
    tweens.Update(0.25f, 0.25f);
    EXPECT_NEAR(p.value, 0.5f, 1e-5f);
}

TEST(TweenTest, CustomCurvesAndOtherValueTypes) {
    TweenManager tweens;
    Color colour = Color::Black();
    Vector2 pos;
    int32_t count = 0;
    // The cubic curve gives 0.125 at half time. Red rises from 0 to that, while alpha falls from 1
    // to 0 and so reads 0.875: each channel is eased over its own span.
    tweens.To<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color(1, 0.5f, 0, 0), 1.0f)
        .SetEase([](float t) { return t * t * t; });
    tweens.To<Vector2>([&] { return pos; }, [&](Vector2 v) { pos = v; }, Vector2(4, -8), 1.0f).SetEase(Ease::Linear);
    // This form takes its start value directly and needs no getter, only a setter.
    tweens.To<int32_t>(0, 10, 1.0f, [&](int32_t v) { count = v; }).SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(colour.r, 0.125f, 1e-5f);
    EXPECT_NEAR(colour.a, 0.875f, 1e-5f);
    EXPECT_EQ(pos, Vector2(2, -4));
    EXPECT_EQ(count, 5);
}

}  // namespace

/*
 * Checks how sequences lay tweens, callbacks and pauses on one timeline and play it through
 * TweenManager::Update(). Sequences are built by chained calls before their first update, then
 * driven with single long frames or many short ones. The tests compare property values and logged
 * callback order with times worked out by hand. They also cover loops, nesting, killing and
 * completing, including calls made from inside a running callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/tween/TweenManager.h"
#include "tests/platform/tween/TweenTestSupport.h"

using namespace platform;
using tweentest::Prop;
using tweentest::RunFor;

namespace {

// Linear progress keeps the expected values simple: half the time is half the way. The start value
// is not given, because the tween reads it from the property when it begins.
Tween Linear(TweenManager& tweens, Prop& p, float end, float duration) {
    return tweens.To<float>(p.get(), p.set(), end, duration).SetEase(Ease::Linear);
}

TEST(SequenceTest, AppendJoinInsertAndIntervalsPlaceTweensOnTheTimeline) {
    TweenManager tweens;
    Prop a, b, c, d;
    Sequence s = tweens.Sequence()
                     .Append(Linear(tweens, a, 1, 1.0f))     // 0 .. 1
                     .Join(Linear(tweens, b, 1, 0.5f))       // 0 .. 0.5
                     .AppendInterval(0.5f)                   // 1 .. 1.5
                     .Append(Linear(tweens, c, 1, 0.5f))     // 1.5 .. 2
                     .Insert(0.25f, Linear(tweens, d, 1, 0.5f))  // 0.25 .. 0.75
                     .PrependInterval(1.0f);                 // everything 1 s later
    // The steps end at 2 s, and the interval put in front moves everything by 1 s.
    EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);  // the tweens run inside the sequence only

    // Expected values at absolute times. At 1.5 the inner timeline stands at 0.5: a is half-way, b
    // has just finished, and d, which began at 0.25, is (0.5 - 0.25) / 0.5 = 0.5.
    struct Sample {
        float at, a, b, c, d;
    } samples[] = {
        {0.5f, 0, 0, 0, 0}, {1.5f, 0.5f, 1, 0, 0.5f}, {2.25f, 1, 1, 0, 1}, {2.75f, 1, 1, 0.5f, 1}, {3.5f, 1, 1, 1, 1},
    };
    float now = 0;
    for (const Sample& x : samples) {
        // Update() takes the time since the last call, so the absolute sample times are turned
        // into steps.
        tweens.Update(x.at - now, x.at - now);
        now = x.at;
        EXPECT_NEAR(a.value, x.a, 1e-5f) << x.at;
        EXPECT_NEAR(b.value, x.b, 1e-5f) << x.at;
        EXPECT_NEAR(c.value, x.c, 1e-5f) << x.at;
        EXPECT_NEAR(d.value, x.d, 1e-5f) << x.at;
    }
    EXPECT_EQ(c.sets > 0, true);
    EXPECT_FALSE(s.IsActive());
}

TEST(SequenceTest, NestedSequencesKeepTheirOwnLoopsOnTheOuterTimeline) {
    TweenManager tweens;
    Prop a, b;
    Sequence inner = tweens.Sequence().Append(Linear(tweens, a, 1, 0.5f)).SetLoops(2, LoopType::Yoyo);
    Sequence outer = tweens.Sequence().AppendInterval(0.5f).Append(inner).Append(Linear(tweens, b, 1, 1.0f));
    // 0.5 s of pause, the inner 0.5 s played twice, and 1 s for b.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
    tweens.Update(1.25f, 1.25f);  // inner at 0.75: half-way back
    EXPECT_NEAR(a.value, 0.5f, 1e-5f);
    // A step that has not been reached must not write its property at all, not even its start
    // value.
    EXPECT_EQ(b.sets, 0);
    // Now at 2.25: the inner sequence ended at 1.5 with a back at exactly 0, and b has run for
    // 0.75 s.
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_NEAR(b.value, 0.75f, 1e-5f);
}

TEST(SequenceTest, OneLongFrameVisitsEveryStepInOrderAtItsOwnTime) {
    TweenManager tweens;
    Prop x;
    std::vector<std::string> log;
    // Logs the name together with x at the moment of the call, so the log shows the order and also
    // that tweens were brought to the callback's own time first.
    auto note = [&](const char* what) { return [&, what] { log.push_back(what + std::string("@") + std::to_string(x.value)); }; };
    tweens.Sequence()
        .AppendCallback(note("start"))
        .Append(Linear(tweens, x, 10, 0.1f))
        .AppendCallback(note("a"))
        .Append(Linear(tweens, x, 20, 0.1f))  // starts from 10: chained steps compose
        .InsertCallback(0.15f, note("mid"))
        .AppendInterval(0.3f)
        .AppendCallback(note("b"))
        .Append(Linear(tweens, x, 5, 0.0f))
        .AppendCallback(note("end"))
        .OnComplete(note("complete"));
    // One frame far longer than the 0.5 s timeline. "mid" at 0.15 is half-way through the step
    // from 10 to 20, so it must see 15 and not the final value.
    tweens.Update(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0.000000", "a@10.000000", "mid@15.000000", "b@20.000000",
                                              "end@5.000000", "complete@5.000000"}));
}

TEST(SequenceTest, SmallFramesFireEachCallbackOnceAtTheFrameThatReachesIt) {
    TweenManager tweens;
    std::vector<int> fired;
    std::vector<float> at;
    float clock = 0;
    Sequence s = tweens.Sequence();
    // `i` is captured by value because the callbacks run long after this loop has ended.
    for (int i = 0; i < 5; ++i) s.AppendInterval(0.1f).AppendCallback([&, i] {
        fired.push_back(i);
        at.push_back(clock);
    });
    // 40 frames are 0.67 s, enough to pass the last callback at 0.5 s.
    for (int f = 0; f < 40; ++f) {
        clock += 1.0f / 60;
        tweens.Update(1.0f / 60, 1.0f / 60);
    }
    // Stops the test on a mismatch, since the next line reads five entries.
    ASSERT_EQ(fired, (std::vector<int>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(at[i], 0.1f * (i + 1), 1.0f / 60 + 1e-4f);
}

TEST(SequenceTest, ACallbackOnlySequenceCompletesOnItsFirstUpdate) {
    TweenManager tweens;
    int calls = 0;
    bool done = false;
    tweens.Sequence().AppendCallback([&] { ++calls; }).AppendCallback([&] { ++calls; }).OnComplete([&] {
        done = true;
    });
    // The timeline has no length, so even an update of zero time has to run both callbacks and
    // finish.
    tweens.Update(0, 0);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(done);
}

TEST(SequenceTest, CallbacksMayCompleteTheirOwnSequenceOrStartTweens) {
    TweenManager tweens;
    Prop p, q;
    std::vector<std::string> log;
    // Declared before it is built so that the callback can capture it and complete the very
    // sequence that is calling it.
    Sequence s;
    Tween started;
    s = tweens.Sequence()
            .AppendInterval(0.1f)
            .AppendCallback([&] { log.push_back("a"); })
            .AppendInterval(0.1f)
            .AppendCallback([&] {
                log.push_back("b");
                started = Linear(tweens, q, 1, 1.0f);
                // Completing from inside must finish the rest once and in order: p jumps to its
                // end, "c" runs, then the completion. Without it p would be only at 0.1 after this
                // update.
                s.Complete();
            })
            .Append(Linear(tweens, p, 1, 1.0f))
            .AppendCallback([&] { log.push_back("c"); })
            .OnComplete([&] { log.push_back("complete"); });
    tweens.Update(0.3f, 0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "complete"}));
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(q.sets, 0);  // made during the update: moves from the next frame
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(q.value, 0.5f, 1e-5f);
}

TEST(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    TweenManager tweens;
    Prop a, b;
    std::vector<std::string> log;
    tweens.Sequence()
        .Append(Linear(tweens, a, 1, 1.0f))
        .AppendCallback([&] { log.push_back("middle"); })
        .Append(Linear(tweens, b, 1, 1.0f))
        .SetLoops(2, LoopType::Yoyo);
    // One pass takes 2 s, so 2.5 s is 0.5 s into the way back, at timeline position 1.5: b is
    // half-way and a still at its end.
    tweens.Update(2.5f, 2.5f);  // forwards to the end, then half-way back
    EXPECT_NEAR(a.value, 1, 1e-5f);
    EXPECT_NEAR(b.value, 0.5f, 1e-5f);
    // Position 0.5 on the way back. The callback at 1.0 has been crossed a second time, and b is
    // back at its start.
    tweens.Update(1.0f, 1.0f);
    EXPECT_NEAR(a.value, 0.5f, 1e-5f);
    EXPECT_EQ(b.value, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "middle"}));  // passed once each way
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(a.value, 0.0f);
}

TEST(SequenceTest, RestartLoopsRewindChildrenToTheirStartValues) {
    TweenManager tweens;
    Prop p{2};
    int loopsSeen = 0;
    tweens.Sequence().AppendCallback([&] { ++loopsSeen; }).Append(Linear(tweens, p, 4, 1.0f)).SetLoops(3);
    tweens.Update(1.25f, 1.25f);
    // 0.25 s into the second loop: 2 + 0.25 * 2 = 2.5. Reading the start value again would give 4,
    // and the property would not move.
    EXPECT_NEAR(p.value, 2.5f, 1e-5f);  // the start value is the one read in the first loop
    tweens.Update(5, 5);
    EXPECT_EQ(p.value, 4.0f);
    // The update before ran through the rest of loop two and all of loop three, and the callback
    // still counts once per loop.
    EXPECT_EQ(loopsSeen, 3);
}

TEST(SequenceTest, EndlessBlinkKeepsItsRhythm) {
    TweenManager tweens;
    bool visible = false;
    int shows = 0;
    Sequence blink = tweens.Sequence()
                         .AppendCallback([&] {
                             visible = true;
                             ++shows;
                         })
                         .AppendInterval(0.5f)
                         .AppendCallback([&] { visible = false; })
                         .AppendInterval(0.5f)
                         .SetLoops(-1);
    // The light is on for the first half of each second: on at 0.25 s, off at 0.75 s.
    RunFor(tweens, 0.25f);
    EXPECT_TRUE(visible);
    RunFor(tweens, 0.5f);
    EXPECT_FALSE(visible);
    RunFor(tweens, 9.0f);  // 9.75 s
    // Shown at 0, 1, ... 9 s. The next would come at 10 s, which the time after Kill() passes
    // without a further show.
    EXPECT_EQ(shows, 10);
    EXPECT_FALSE(visible);
    blink.Kill();
    RunFor(tweens, 1.0f);
    EXPECT_EQ(shows, 10);
}

TEST(SequenceTest, KillingTheTargetStopsTheWholeSequenceAndItsCallbacks) {
    TweenManager tweens;
    Prop p;
    int after = 0;
    bool killed = false;
    Sequence s = tweens.Sequence()
                     .Append(Linear(tweens, p, 1, 0.5f).SetTarget(42))  // the sequence takes target 42
                     .AppendCallback([&] { ++after; })
                     .OnKill([&] { killed = true; });
    EXPECT_EQ(s.Target(), 42u);
    RunFor(tweens, 0.25f);
    // The sequence took its target from the appended tween, so killing 42 ends the sequence itself
    // and not just that child. OnKill runs, but the callback due at 0.5 s never does.
    tweens.Kill(42);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(tweens.IsTweening(42));
    RunFor(tweens, 1.0f);
    EXPECT_EQ(after, 0);
    EXPECT_NEAR(p.value, 0.5f, 0.02f);
}

TEST(SequenceTest, KillingAnotherTargetInsideOnlyStopsThatTween) {
    TweenManager tweens;
    Prop coin, counter;
    bool done = false;
    tweens.Sequence()
        .SetTarget(1)
        .Append(Linear(tweens, coin, 1, 1.0f).SetTarget(2))
        .Join(Linear(tweens, counter, 1, 1.0f).SetTarget(3))
        .OnComplete([&] { done = true; });
    RunFor(tweens, 0.5f);
    tweens.Kill(2);  // the coin is destroyed mid-flight
    float coinAt = coin.value;
    EXPECT_TRUE(tweens.IsTweening(3));
    // The timeline runs on with its length unchanged, so the counter reaches its end and
    // completion is still reported.
    RunFor(tweens, 0.6f);
    EXPECT_EQ(coin.value, coinAt);
    EXPECT_EQ(counter.value, 1.0f);
    EXPECT_TRUE(done);
}

TEST(SequenceTest, KillWithCompleteRunsTheRestInOrder) {
    TweenManager tweens;
    Prop p;
    std::vector<std::string> log;
    Sequence s = tweens.Sequence()
                     .Append(Linear(tweens, p, 1, 1.0f))
                     .AppendCallback([&] { log.push_back("callback"); })
                     .Append(Linear(tweens, p, 3, 1.0f))
                     .OnComplete([&] { log.push_back("complete"); })
                     .OnKill([&] { log.push_back("kill"); });
    RunFor(tweens, 0.5f);
    // Kill with completion plays what is left instead of dropping it: the first tween ends, the
    // callback runs, the second tween goes to 3, and only then come the completion and kill
    // callbacks.
    s.Kill(true);
    EXPECT_EQ(p.value, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete", "kill"}));
}

TEST(SequenceTest, DelayRealtimeAndEaseApplyToTheWholeSequence) {
    TweenManager tweens;
    Prop p;
    tweens.Sequence().Append(Linear(tweens, p, 1, 1.0f)).SetDelay(0.5f).SetUpdate(true).SetEase(Ease::InQuad);
    // The second argument is real time, which this sequence follows. 0.4 s is still within the 0.5
    // s delay, so nothing is written.
    tweens.Update(0, 0.4f);  // game time paused
    EXPECT_EQ(p.sets, 0);
    // 1.0 s in all, less the delay, is half the timeline. The sequence's ease turns 0.5 into 0.25,
    // and the linear child follows that.
    tweens.Update(0, 0.6f);
    EXPECT_NEAR(p.value, 0.25f, 1e-5f);
}

TEST(SequenceTest, RefusesChangesOnceStartedAndTakesEachTweenOnce) {
    std::vector<std::string> lines;
    auto previous = Log::SetCapture([&](LogLevel, const std::string& line) { lines.push_back(line); });
    TweenManager tweens;
    Prop p, q;
    Tween t = Linear(tweens, p, 1, 1.0f);
    Sequence first = tweens.Sequence().Append(t);
    // The second append of `t` is ignored, so `second` holds `first` (1 s) and the q tween (2 s).
    // Taken twice, `t` would make it 4 s.
    Sequence second = tweens.Sequence().Append(t).Append(first).Append(Linear(tweens, q, 1, 2.0f));
    EXPECT_FLOAT_EQ(second.Duration(), 3.0f);  // `t` stays in `first`, `first` nests in `second`
    first.Append(second);                      // a cycle: refused
    first.AppendInterval(5);                   // nested already: refused
    EXPECT_FLOAT_EQ(second.Duration(), 3.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(p.value, 0.5f, 1e-5f);
    // The update above has started the sequence, and from then on its timeline is fixed.
    second.AppendCallback([] {});
    EXPECT_FLOAT_EQ(second.Duration(), 3.0f);
    // Exactly three lines: both changes to the nested sequence and the late callback are reported,
    // while the repeated append of `t` is ignored silently.
    EXPECT_EQ(lines, (std::vector<std::string>{"Tween sequence: cannot add to a sequence inside another",
                                               "Tween sequence: cannot add to a sequence inside another",
                                               "Tween sequence: cannot add to a sequence that has started"}));
    // The hook refers to the local `lines`, so it has to be replaced before this function returns.
    Log::SetCapture(previous);
}

// The tile's shake: -20, +20 and back to -20 (out-and-back), then home; 0.6 s in all.
TEST(SequenceTest, TileShakeEndsExactlyWhereItStarted) {
    TweenManager tweens;
    Prop x{100};
    const float home = x.value;
    // Takes an absolute end value and starts from wherever the step before left x.
    auto move = [&](float to) { return tweens.To<float>(x.get(), x.set(), to, 0.15f).SetEase(Ease::InOutBounce); };
    // From 100: to 80, to 120, back to 80 by the yoyo loop, and home. The yoyo returns to the
    // value read when its step began, which is why it lands on 80 and not on 100.
    tweens.Sequence()
        .Append(move(home - 20))
        .Append(move(home + 20).SetLoops(2, LoopType::Yoyo))
        .Append(move(home))
        .SetTarget(5);
    RunFor(tweens, 0.15f);
    EXPECT_NEAR(x.value, home - 20, 1e-3f);
    RunFor(tweens, 0.15f);
    EXPECT_NEAR(x.value, home + 20, 1e-3f);
    RunFor(tweens, 0.15f);
    EXPECT_NEAR(x.value, home - 20, 1e-3f);
    // Runs slightly past the 0.6 s total, so the sequence is finished and x must be exactly home,
    // without tolerance.
    RunFor(tweens, 0.2f);
    EXPECT_EQ(x.value, home);
    EXPECT_FALSE(tweens.IsTweening(5));
}

}  // namespace

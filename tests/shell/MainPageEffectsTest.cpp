// The small effects of the app shell: spins, turns and the two-text swap.
#include <gtest/gtest.h>

#include "platform/Element.h"
#include "shell/mainpage/RotateScript.h"
#include "shell/mainpage/TextTransitionEffect.h"
#include "shell/mainpage/UIAnimationEffect.h"
#include "TestGame.h"

using Scripts::Effect::RotateScript;
using Scripts::Effect::TextTransitionEffect;
using Scripts::Effect::UIAnimationEffect;
using testing_support::TestGame;

// The difference is brought into the range above -180 up to and including 180. From 0 to 181
// becomes 181 - 360 = -179, exactly 180 stays positive, and 10 to -350 is a whole turn and so 0.
TEST(MainPageEffects, RotateTurnsTheShortestWay) {
    struct Case {
        float from, to, turn;
    } cases[] = {{0, 359, -1}, {0, 90, 90}, {0, 180, 180}, {0, 181, -179}, {10, -350, 0}, {350, 10, 20}, {0, -270, 90}};
    for (auto& c : cases) EXPECT_NEAR(RotateScript::ShortestTurn(c.from, c.to), c.turn, 1e-4) << c.from << " -> " << c.to;
}

TEST(MainPageEffects, RotateRepeatsFromItsStartAndStopsWhenHidden) {
    TestGame game;
    auto& root = game.scene().root();
    game.scene().BeginBuild();
    auto& e = root.AddChild("Turning");
    e.localEulerAngles.z = 30;
    e.AddComponent<RotateScript>();  // defaults: towards 359 over 1 s, i.e. 31 degrees backwards
    game.scene().EndBuild();
    game.Advance(0.99f);
    EXPECT_NEAR(e.localEulerAngles.z, -1, 0.5f);
    // At 1.49 s the second turn is about half done, so the angle must lie strictly between the end
    // at -1 and the start at 30.
    game.Advance(0.5f);  // started again from 30
    EXPECT_GT(e.localEulerAngles.z, -1);
    EXPECT_LT(e.localEulerAngles.z, 29.9f);
    e.SetActive(false);
    // Read after hiding, so any later change would come from an effect still running.
    const float stopped = e.localEulerAngles.z;
    game.Advance(0.5f);
    EXPECT_FLOAT_EQ(e.localEulerAngles.z, stopped);
}

TEST(MainPageEffects, SpinAddsAFullTurnPerDurationUntilHidden) {
    TestGame game;
    game.scene().BeginBuild();
    auto& e = game.scene().root().AddChild("Spinner");
    e.AddComponent<UIAnimationEffect>().duration = 2;
    game.scene().EndBuild();
    game.Advance(1);
    // One turn in 2 s is 180 degrees a second; the tolerance of 6 degrees allows a thirtieth of a
    // second of frame timing.
    EXPECT_NEAR(e.localEulerAngles.z, 180, 6);  // constant speed
    game.Advance(2);
    // After 3 s the angle is 3 * 180 = 540: it keeps adding up past 360 and is not wrapped.
    EXPECT_NEAR(e.localEulerAngles.z, 540, 6);  // no jump back between turns
    e.SetActive(false);
    const float stopped = e.localEulerAngles.z;
    game.Advance(1);
    EXPECT_FLOAT_EQ(e.localEulerAngles.z, stopped);
}

TEST(MainPageEffects, TextsTakeTurnsWithoutEnd) {
    TestGame game;
    auto& root = game.scene().root();
    auto& first = root.AddChild("First");
    auto& second = root.AddChild("Second");
    auto& effect = root.AddChild("Swap").AddComponent<TextTransitionEffect>();
    effect.firstText = &first;
    effect.secondText = &second;
    effect.PlayEffect();
    const float wait = effect.transitionWaitingTime, scale = effect.scaleDuration;
    // Each half waits, shrinks the shown text over scale, then grows the other over scale / 2. The
    // whole cycle is therefore 2 * wait + 3 * scale, after which the first text is back.
    const float cycle = 2 * (wait + scale + scale / 2);
    // Times count from PlayEffect and must rise; -1 marks a text in mid-growth whose scale is not
    // checked. The small offsets keep each probe clear of the moment a phase changes.
    struct Probe {
        float at, first, second;
    } probes[] = {
        {wait - 0.05f, 1, 0},                                // showing the first
        {wait + scale + 0.02f, 0, -1},                       // first gone, second growing
        {wait + scale * 1.5f + 0.05f, 0, 1},                 // second shown
        {2 * wait + scale * 2.5f + 0.05f, -1, 0},            // second gone, first growing
        {cycle + wait - 0.05f, 1, 0},                        // and again
    };
    float now = 0;
    for (auto& p : probes) {
        SCOPED_TRACE(p.at);
        // Advance takes a step, not a point in time, so only the gap since the last probe is
        // passed.
        game.Advance(p.at - now);
        now = p.at;
        if (p.first >= 0) {
            EXPECT_NEAR(first.localScale.x, p.first, 0.01f);
        }
        if (p.second >= 0) {
            EXPECT_NEAR(second.localScale.x, p.second, 0.01f);
        }
    }
    // A new play starts over from the first text.
    effect.PlayEffect();
    // No time is advanced here: the starting scales must hold as soon as PlayEffect returns.
    EXPECT_FLOAT_EQ(first.localScale.x, 1);
    EXPECT_FLOAT_EQ(second.localScale.x, 0);
}

// The tween engine inside a scene's frame: time streams and element lifetime.
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"

using namespace platform;

namespace {

TEST(TweenSceneTest, PausedGameTimeHoldsGameTweensWhileRealtimeOnesRun) {
    Scene scene;
    float game = 0, real = 0;
    scene.tweens().To<float>(0.0f, 1.0f, 0.5f, [&](float v) { game = v; });
    scene.tweens().To<float>(0.0f, 1.0f, 0.5f, [&](float v) { real = v; }).SetUpdate(true);
    // Scale 0 freezes game time, so a whole second passes and only the SetUpdate(true) tween
    // moves. Scale 2 later turns 0.25 s into 0.5 s, exactly the game tween's full duration.
    scene.time().SetTimeScale(0);
    scene.Advance(1);
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 1.0f);
    scene.time().SetTimeScale(2);
    scene.Advance(0.25f);
    EXPECT_EQ(game, 1.0f);
}

TEST(TweenSceneTest, DestroyingAnElementEndsItsTweensQuietly) {
    Scene scene;
    Element& e = scene.root().AddChild("coin");
    bool completed = false, killed = false;
    scene.tweens()
        .To<Vector2>([&] { return e.anchoredPosition; }, [&](Vector2 v) { e.anchoredPosition = v; }, {100, 0}, 1)
        .SetTarget(e.id())
        .OnComplete([&] { completed = true; })
        .OnKill([&] { killed = true; });
    scene.Advance(0.5f);
    // The getter and setter hold e by reference, so the tween must not run again after this.
    // SetTarget(e.id()) links the two: the kill callback fires, while the completion one stays
    // silent.
    scene.Destroy(e);
    scene.Advance(1);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
}

}  // namespace

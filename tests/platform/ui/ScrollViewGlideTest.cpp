#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

namespace platform {
namespace {

// A finger's flick on a list: the list glides on after the finger lifts,
// slows down, and stops at the end, on a new press or when the finger
// rested before lifting.
class ScrollViewGlideTest : public ::testing::Test {
protected:
    Scene scene;
    InputSystem input{scene};
    ScrollView* view = nullptr;

    void SetUp() override {
        auto& list = scene.root().AddChild("List");
        list.SetAnchor({0, 0}).SetPivot({0.5f, 1}).SetSize({800, 1000}).SetPosition({540, 1500});
        list.AddComponent<Image>(Color(0, 0, 0, 0));
        auto& content = list.AddChild("Content");
        content.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({0, 20000});
        view = &list.AddComponent<ScrollView>();
        view->content = &content;
        scene.Frame();
    }

    // Drags up by `step` units a frame for `frames` frames (moves arrive
    // in pairs within a frame, as a browser's touch moves do).
    void Flick(float step, int frames, int restFrames = 0) {
        Vector2 p{540, 600};
        input.PointerDown(p);
        for (int i = 0; i < frames; ++i) {
            p.y += step / 2;
            input.PointerMove(p);
            p.y += step / 2;
            input.PointerMove(p);
            scene.Frame();
        }
        scene.Advance(restFrames * Scene::kFrameSeconds);
        input.PointerUp(p);
    }
};

TEST_F(ScrollViewGlideTest, AFlickGlidesOnAndSlowsDown) {
    Flick(40, 6);  // 2400 units a second
    const float lifted = view->offset();
    EXPECT_NEAR(view->glideSpeed(), 2400, 300);
    scene.Advance(0.25f);
    const float quarter = view->offset() - lifted;
    EXPECT_GT(quarter, 250);
    scene.Advance(0.25f);
    const float second = view->offset() - lifted - quarter;
    EXPECT_GT(second, 0);
    EXPECT_LT(second, quarter);  // slowing down
    scene.Advance(4);
    EXPECT_EQ(view->glideSpeed(), 0);
    const float rest = view->offset();
    scene.Advance(1);
    EXPECT_EQ(view->offset(), rest);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(ScrollViewGlideTest, APressStopsTheGlideAndARestedFingerLetsGoOfAStillList) {
    Flick(40, 6);
    scene.Advance(0.1f);
    input.PointerDown({540, 600});
    const float held = view->offset();
    EXPECT_EQ(view->glideSpeed(), 0);
    scene.Advance(0.5f);
    EXPECT_EQ(view->offset(), held);
    input.PointerUp({540, 600});

    Flick(40, 6, 12);  // the finger rests 0.2 s before lifting
    const float lifted = view->offset();
    scene.Advance(0.5f);
    EXPECT_EQ(view->offset(), lifted);
}

TEST_F(ScrollViewGlideTest, TheGlideStopsAtTheEndsOfTheList) {
    Flick(-40, 6);  // downwards at the top: nothing to glide to
    EXPECT_EQ(view->offset(), 0);
    scene.Advance(0.5f);
    EXPECT_EQ(view->offset(), 0);
    EXPECT_EQ(view->glideSpeed(), 0);
    // A fast flick runs into the bottom and stays there.
    view->ScrollBy(view->maxOffset() - 300);
    Flick(100, 3);
    scene.Advance(1);
    EXPECT_FLOAT_EQ(view->offset(), view->maxOffset());
    EXPECT_EQ(view->glideSpeed(), 0);
}

}  // namespace
}  // namespace platform

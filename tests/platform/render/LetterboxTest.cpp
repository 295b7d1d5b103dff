#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/GridLayoutGroup.h"

using platform::Letterbox;
using platform::SafeInsets;

// The canvas takes the screen's shape from 3:4 to 9:21 at the scale of the
// 1080 x 1920 reference, and bars appear only beyond those shapes.
TEST(LetterboxTest, TheCanvasTakesTheScreensShape) {
    struct Case {
        const char* shape;
        int w, h;
        float canvasW, canvasH, scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {"9:16", 1080, 1920, 1080, 1920, 1, 0, 0},
        {"9:19.5", 1080, 2340, 1080, 2340, 1, 0, 0},
        {"9:20 phone", 1081, 2402, 1080, 2400, 1.0009f, 0, 0},
        {"9:21", 540, 1260, 1080, 2520, 0.5f, 0, 0},
        {"3:4 tablet", 1536, 2048, 1440, 1920, 1.0667f, 0, 0},
        {"taller than 9:21", 540, 1400, 1080, 2520, 0.5f, 0, 70},
        {"landscape", 1920, 1080, 1440, 1920, 0.5625f, 555, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        Letterbox box(c.w, c.h);
        EXPECT_NEAR(box.canvasWidth(), c.canvasW, 1.5f);
        EXPECT_NEAR(box.canvasHeight(), c.canvasH, 1.5f);
        EXPECT_NEAR(box.scale(), c.scale, 1e-3f);
        EXPECT_NEAR(box.offsetX(), c.offsetX, 0.5f);
        EXPECT_NEAR(box.offsetY(), c.offsetY, 0.5f);
        // The canvas's corners land on the target's pixels both ways.
        const auto top = box.ToScreen({0, box.canvasHeight()});
        EXPECT_NEAR(top.x, c.offsetX, 0.5f);
        EXPECT_NEAR(top.y, c.offsetY, 0.5f);
        const auto back = box.ToCanvas(box.ToScreen({box.canvasWidth(), 0}));
        EXPECT_NEAR(back.x, box.canvasWidth(), 0.01f);
        EXPECT_NEAR(back.y, 0, 0.01f);
    }
}

TEST(LetterboxTest, TheCanvasKeepsClearOfTheSafeAreaInsets) {
    // A 412 x 915 phone at 2.625 pixels per point: a 24-point notch and a
    // 34-point home indicator.
    Letterbox box(1082, 2402, SafeInsets{63, 0, 89, 0});
    EXPECT_NEAR(box.offsetY(), 63, 0.5f);
    EXPECT_NEAR(box.offsetX(), 0, 0.5f);
    EXPECT_NEAR(box.canvasHeight() * box.scale(), 2402 - 63 - 89, 1.0f);
    int x = 0, y = 0, w = 0, h = 0;
    box.CanvasPixels(x, y, w, h);
    EXPECT_EQ(y, 63);
    EXPECT_EQ(y + h, 2402 - 89);
    EXPECT_EQ(w, 1082);
    // A press at the very top of the safe area is at the canvas's top.
    EXPECT_NEAR(box.ToCanvas({500, 63}).y, box.canvasHeight(), 0.01f);
}

TEST(LetterboxTest, EmptyTargetsGiveAZeroScaleAndTheReferenceCanvas) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{100, 0}, std::pair{10, 10}}) {
        Letterbox box(w, h, SafeInsets{20, 20, 20, 20});
        EXPECT_EQ(box.scale(), 0);
        EXPECT_EQ(box.canvasWidth(), Letterbox::kCanvasWidth);
        EXPECT_EQ(box.ToCanvas({5, 5}).x, 0);
    }
}

// A new canvas size lays the layout groups out again at once, so the frame
// drawn at that size is already in place.
TEST(LetterboxTest, ANewCanvasSizeLaysTheSceneOutAtOnce) {
    platform::Scene scene;
    auto& column = scene.root().AddChild("column");
    column.Stretch();
    auto& layout = column.AddComponent<platform::LinearLayoutGroup>();
    layout.horizontal = false;
    layout.childControlHeight = true;
    auto& a = column.AddChild("a");
    auto& b = column.AddChild("b");
    scene.Frame();
    EXPECT_NEAR(b.rect().height, 960, 0.5f);
    EXPECT_TRUE(scene.SetCanvasSize(1080, 2400));
    EXPECT_FALSE(scene.SetCanvasSize(1080, 2400));
    EXPECT_NEAR(a.rect().height, 1200, 0.5f);
    EXPECT_NEAR(b.rect().height, 1200, 0.5f);
    EXPECT_NEAR(scene.root().rect().height, 2400, 0.01f);
}

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "RenderFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace platform::test {
namespace {

class RendererTest : public RenderFixture {};

TEST_F(RendererTest, RoundedRectIsSolidInsideWithSmoothCorners) {
    auto& e = Box({540, 960}, {400, 400});
    e.AddComponent<Image>(kRed, Sprite::Rounded("r", 100));
    Draw();
    // The rect covers pixels 170..370 x 380..580.
    EXPECT_TRUE(Near(renderer.ReadPixel(270, 480), kRed));
    EXPECT_TRUE(Near(renderer.ReadPixel(200, 480), kRed));  // straight edge region
    EXPECT_TRUE(Near(renderer.ReadPixel(171, 381), Color::White())) << Str(renderer.ReadPixel(171, 381));
    EXPECT_TRUE(Near(renderer.ReadPixel(368, 578), Color::White()));
    // The corner's arc (about 78 pixels long) is drawn with partly covered pixels.
    auto partial = [](Color c) { return c.g > 0.1f && c.g < 0.9f; };
    EXPECT_GE(Count(170, 380, 220, 430, partial), 30);
    // A plain rect stays crisp.
    e.GetComponent<Image>()->sprite.reset();
    Draw();
    EXPECT_EQ(Count(165, 375, 220, 430, partial), 0);
}

TEST_F(RendererTest, OutlineAndRingLeaveTheCentreEmpty) {
    struct Case {
        Sprite sprite;
    } cases[] = {{Sprite::Outline("o", 60, 20)}, {Sprite::Ring("ring", 20)}};
    for (auto& c : cases) {
        Scene s;
        Renderer r(s);
        auto& e = s.root().AddChild("o");
        e.SetAnchor({0, 0}).SetSize({400, 400}).SetPosition({540, 960});
        e.AddComponent<Image>(kBlack, c.sprite);
        ASSERT_TRUE(r.RenderOffscreen(540, 960));
        EXPECT_TRUE(Near(r.ReadPixel(270, 480), Color::White())) << c.sprite.name;
        // The band: 10 pixels wide at the left middle.
        EXPECT_TRUE(Near(r.ReadPixel(175, 480), kBlack)) << c.sprite.name << Str(r.ReadPixel(175, 480));
        EXPECT_TRUE(Near(r.ReadPixel(190, 480), Color::White())) << c.sprite.name;
    }
}

TEST_F(RendererTest, FilledImagesShowOnlyTheirShare) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        Vector2 filled, empty;  // offsets from the centre in canvas units
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.5f, true, {-200, 0}, {200, 0}},
        {Image::FillMethod::Horizontal, 1, 0.5f, true, {200, 0}, {-200, 0}},
        {Image::FillMethod::Vertical, 0, 0.25f, true, {0, -350}, {0, -100}},
        {Image::FillMethod::Vertical, 1, 0.5f, true, {0, 200}, {0, -200}},
        // From the bottom, a quarter turn clockwise covers the lower-left quarter.
        {Image::FillMethod::Radial360, 0, 0.25f, true, {-200, -200}, {200, -200}},
        {Image::FillMethod::Radial360, 0, 0.25f, false, {200, -200}, {-200, -200}},
        // Three quarters from the top, clockwise: everything but the upper-left quarter.
        {Image::FillMethod::Radial360, 2, 0.75f, true, {-200, -200}, {-200, 200}},
    };
    for (auto& c : cases) {
        Scene s;
        Renderer r(s);
        auto& e = s.root().AddChild("fill");
        e.SetAnchor({0, 0}).SetSize({1000, 1000}).SetPosition({540, 960});
        auto& img = e.AddComponent<Image>(kRed);
        img.type = Image::Type::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        img.fillClockwise = c.clockwise;
        ASSERT_TRUE(r.RenderOffscreen(540, 960));
        auto px = [&](Vector2 off) {
            return r.ReadPixel(static_cast<int>((540 + off.x) / 2), static_cast<int>((960 - off.y) / 2));
        };
        std::string what = "method " + std::to_string(int(c.method)) + " origin " + std::to_string(c.origin);
        EXPECT_TRUE(Near(px(c.filled), kRed)) << what;
        EXPECT_TRUE(Near(px(c.empty), Color::White())) << what;
    }
}

TEST_F(RendererTest, RadialFillsHaveNoHolesAlongTheirPieces) {
    // A sweep is cut into pieces of at most a quarter turn; the cuts must not show.
    for (float amount : {0.3f, 0.55f, 0.7f, 0.9f}) {
        Scene s;
        Renderer r(s);
        auto& e = s.root().AddChild("c");
        e.SetAnchor({0, 0}).SetSize({1000, 1000}).SetPosition({540, 960});
        auto& img = e.AddComponent<Image>(kRed, Sprite::Circle("c"));
        img.type = Image::Type::Filled;
        img.fillMethod = Image::FillMethod::Radial360;
        img.fillOrigin = 2;
        img.fillAmount = amount;
        ASSERT_TRUE(r.RenderOffscreen(540, 960));
        int holes = 0;
        for (int tenth = 0; tenth < 3600; ++tenth) {
            // Angles inside the filled sector (clockwise from the top), 1 degree from its sides.
            float turned = tenth / 10.0f;
            if (turned < 1 || turned > 360 * amount - 1) continue;
            float a = (90 - turned) * 3.14159265f / 180;
            for (int radius = 20; radius < 240; radius += 7) {
                Color c = r.ReadPixel(270 + int(radius * std::cos(a)), 480 - int(radius * std::sin(a)));
                if (c.g > 0.5f) ++holes;
            }
        }
        EXPECT_EQ(holes, 0) << "amount " << amount;
    }
}

TEST_F(RendererTest, GradientRunsFromBottomToTop) {
    auto& e = Box({540, 960}, {800, 800});
    auto& img = Fill(e, Color::White());
    img.gradient = Image::Gradient{kRed, Color{0, 0, 1, 1}, true};
    Draw();
    Color bottom = At({540, 580}), top = At({540, 1340});
    EXPECT_GT(bottom.r, 0.9f);
    EXPECT_LT(bottom.b, 0.1f);
    EXPECT_GT(top.b, 0.9f);
    EXPECT_LT(top.r, 0.1f);
}

TEST_F(RendererTest, GroupAlphaMultipliesDownTheTree) {
    auto& outer = Box({300, 960}, {400, 400});
    outer.AddComponent<CanvasGroup>(0.5f);
    Fill(Box({0, 0}, {200, 200}, &outer), kBlack);
    auto& inner = Box({0, 150}, {100, 60}, &outer);
    inner.AddComponent<CanvasGroup>(0.5f);
    Fill(inner, kBlack);
    auto& hidden = Box({800, 960}, {200, 200});
    hidden.AddComponent<CanvasGroup>(0.0f);
    Fill(Box({0, 0}, {100, 100}, &hidden), kBlack);
    Draw();
    Color half = At({300, 960});
    EXPECT_NEAR(half.r, 0.5f, 0.02f);
    Color quarter = At({300, 1110});
    EXPECT_NEAR(quarter.r, 0.75f, 0.02f);
    EXPECT_TRUE(Near(At({800, 960}), Color::White()));
}

TEST_F(RendererTest, HiddenElementsAndTheirChildrenAreNotDrawnAndLaterSiblingsDrawOnTop) {
    auto& a = Box({540, 960}, {400, 400});
    Fill(a, kRed);
    auto& b = Box({540, 960}, {200, 200});
    Fill(b, kBlack);
    auto& gone = Box({200, 300}, {100, 100});
    Fill(gone, kBlack);
    Fill(Box({0, 0}, {50, 50}, &gone), kRed);
    gone.SetActive(false);
    Draw();
    EXPECT_TRUE(Near(At({540, 960}), kBlack));
    EXPECT_TRUE(Near(At({540 + 150, 960}), kRed));
    EXPECT_TRUE(Near(At({200, 300}), Color::White()));
}

TEST_F(RendererTest, RotationAndScaleTurnAboutThePivot) {
    auto& bar = Box({540, 960}, {800, 80});
    Fill(bar, kBlack);
    Draw();
    EXPECT_TRUE(Near(At({840, 960}), kBlack));
    EXPECT_TRUE(Near(At({540, 1260}), Color::White()));
    bar.localEulerAngles.z = 90;
    Draw();
    EXPECT_TRUE(Near(At({840, 960}), Color::White()));
    EXPECT_TRUE(Near(At({540, 1260}), kBlack));
    bar.localEulerAngles.z = 0;
    bar.localScale = {0.5f, 1, 1};
    Draw();
    EXPECT_TRUE(Near(At({840, 960}), Color::White()));
    EXPECT_TRUE(Near(At({700, 960}), kBlack));
}

TEST_F(RendererTest, MaskClipsChildrenToItsRect) {
    auto& m = Box({540, 960}, {200, 200});
    m.AddComponent<Mask>().showMaskGraphic = false;
    Fill(m, kBlack);  // not shown: showMaskGraphic is off
    Fill(Box({0, 0}, {800, 800}, &m), kRed);
    Fill(Box({300, 0}, {100, 100}), kBlack);  // a sibling outside is not clipped
    Draw();
    EXPECT_TRUE(Near(At({540, 960}), kRed));
    EXPECT_TRUE(Near(At({540, 960 + 300}), Color::White()));
    EXPECT_TRUE(Near(At({540 - 300, 960}), Color::White()));
}

TEST_F(RendererTest, LetterboxesTheCanvasOnASquareTarget) {
    renderer.background = Color::White();
    renderer.barColor = Color{0, 0, 1, 1};
    auto& full = scene.root().AddChild("full");
    full.Stretch();
    Fill(full, kRed);
    Draw(1000, 1000);
    // cs = 1000 / 1920; the canvas widens to its widest shape, 3:4 (1440
    // units, 750 pixels), centred, and bars fill the rest.
    EXPECT_TRUE(Near(renderer.ReadPixel(100, 500), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Near(renderer.ReadPixel(900, 500), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Near(renderer.ReadPixel(130, 500), kRed));
    EXPECT_TRUE(Near(renderer.ReadPixel(870, 10), kRed));
    EXPECT_TRUE(Near(renderer.ReadPixel(120, 500), Color{0, 0, 1, 1}));
    // Something placed off the canvas does not spill into the bars.
    auto& off = scene.root().AddChild("off");
    off.SetAnchor({0, 0}).SetSize({200, 200}).SetPosition({-150, 960});
    Fill(off, kBlack);
    Draw(1000, 1000);
    EXPECT_TRUE(Near(renderer.ReadPixel(110, 500), Color{0, 0, 1, 1}));
}

TEST_F(RendererTest, UnchangedFramesAreSkippedOnAnAttachedTarget) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(target, nullptr);
    auto& e = Box({540, 960}, {400, 400});
    Fill(e, kRed);
    renderer.AttachTarget(target);
    EXPECT_TRUE(renderer.Render());
    EXPECT_FALSE(renderer.Render());
    e.anchoredPosition.x += 10;
    EXPECT_TRUE(renderer.Render());
    EXPECT_FALSE(renderer.Render());
    EXPECT_TRUE(renderer.Render(true));
    // Changes that keep every vertex in place still redraw.
    auto& label = Box({540, 960}, {400, 400}).AddComponent<Text>("A", 100, kBlack);
    EXPECT_TRUE(renderer.Render());
    label.text = "B";
    EXPECT_TRUE(renderer.Render());
    label.color = kRed;
    EXPECT_TRUE(renderer.Render());
    e.GetComponent<Image>()->color = kBlack;
    EXPECT_TRUE(renderer.Render());
    EXPECT_FALSE(renderer.Render());
    renderer.AttachTarget(nullptr);
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}

TEST_F(RendererTest, SavePngWritesAFileOfTheAskedSize) {
    Fill(Box({540, 960}, {400, 400}), kRed);
    auto path = std::filesystem::temp_directory_path() / ("wv_render_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer.SavePng(path.string()));
    SDL_Surface* back = IMG_Load(path.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 540);
    EXPECT_EQ(back->h, 960);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* centre = static_cast<const uint8_t*>(rgba->pixels) + 480 * rgba->pitch + 270 * 4;
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer.SavePng(path.string(), 0, 960));
}

TEST_F(RendererTest, SaveRegionPngCutsACanvasAreaOutOfTheLastFrame) {
    Fill(Box({540, 960}, {400, 200}), kRed);
    auto path = std::filesystem::temp_directory_path() / ("wv_region_" + std::to_string(::getpid()) + ".png");
    EXPECT_FALSE(renderer.SaveRegionPng(path.string(), {340, 860, 400, 200}));  // nothing rendered yet
    Draw();
    ASSERT_TRUE(renderer.SaveRegionPng(path.string(), {340, 860, 400, 200}));
    SDL_Surface* back = IMG_Load(path.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 200);
    EXPECT_EQ(back->h, 100);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    for (auto [x, y] : {std::pair{1, 1}, std::pair{198, 98}}) {
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        EXPECT_EQ(p[0], 255);
        EXPECT_EQ(p[1], 0);
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform::test

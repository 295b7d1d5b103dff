#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"

namespace platform {
namespace {

// The window on SDL's dummy video driver: no display needed.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) saved_ = old;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Window::Options o;
        o.hidden = true;
        o.softwareRenderer = true;
        if (!window.Open(o)) GTEST_SKIP() << "no SDL video driver";
    }
    void TearDown() override {
        window.Close();
        if (saved_.empty()) unsetenv("SDL_VIDEODRIVER");
        else setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
    }
    std::string saved_;
    Scene scene;
    Window window;
};

TEST_F(WindowTest, OpensPortraitWithTheGameTitle) {
    int w = 0, h = 0;
    window.Size(w, h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_STREQ(SDL_GetWindowTitle(window.sdlWindow()), "Wordveil");
    EXPECT_TRUE(SDL_GetWindowFlags(window.sdlWindow()) & SDL_WINDOW_RESIZABLE);
}

TEST_F(WindowTest, AQuitEventEndsTheLoopAndAnIdleSceneIsDrawnOnce) {
    auto& e = scene.root().AddChild("box");
    e.AddComponent<Image>(Color{1, 0, 0, 1});
    Window::Callbacks cb;
    Uint32 start = SDL_GetTicks();
    cb.afterFrame = [&] {
        if (SDL_GetTicks() - start > 500) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    window.RunLoop(scene, cb);
    // Half a second idle: a handful of wake-ups (not 30 frames), one picture.
    EXPECT_LE(window.stats().frames, 12u);
    EXPECT_GE(window.stats().frames, 2u);
    EXPECT_EQ(window.stats().drawn, 1u);
}

TEST_F(WindowTest, MovingScenesRunAtUpToSixtyFramesAndRedraw) {
    auto& e = scene.root().AddChild("confetti");
    auto& ps = e.AddComponent<ParticleSystem>();
    ps.seed = 3;
    ps.lifetime = {5, 5};
    ps.Play();
    Renderer renderer(scene);
    InputSystem input(scene);
    Uint32 start = SDL_GetTicks();
    Window::Callbacks cb;
    cb.afterFrame = [&] {
        if (SDL_GetTicks() - start > 500) window.Quit();
    };
    window.RunLoop(scene, renderer, input, cb);
    // Every frame moved, so every frame was drawn; never more than 60 a second.
    EXPECT_GE(window.stats().frames, 3u);
    EXPECT_LE(window.stats().frames, 34u);
    EXPECT_EQ(window.stats().drawn, window.stats().frames);
}

// Without a GPU the window draws on its own surface, which keeps the last
// frame: a small change is redrawn and handed to the display alone, and the
// window shows the same pixels as the offscreen path.
TEST_F(WindowTest, OnItsSurfaceOnlyTheChangedRectangleIsRedrawn) {
    ASSERT_TRUE(window.drawsOnSurface());
    auto& bg = scene.root().AddChild("bg");
    bg.SetAnchor({0, 0}).SetSize({1080, 1920}).SetPosition({540, 960});
    bg.AddComponent<Image>(Color{0.2f, 0.3f, 0.4f, 1});
    auto& dot = scene.root().AddChild("dot");
    dot.SetAnchor({0, 0}).SetSize({100, 100}).SetPosition({200, 200});
    dot.AddComponent<Image>(Color{1, 0, 0, 1});
    Renderer renderer(scene);
    InputSystem input(scene);
    std::vector<size_t> pixels;
    std::vector<std::vector<SDL_Rect>> rects;
    Window::Callbacks cb;
    int frame = 0;
    cb.afterFrame = [&] {
        pixels.push_back(renderer.lastFrame().drawn ? renderer.lastFrame().pixels : 0);
        rects.push_back(renderer.drawnRects());
        if (++frame == 2) dot.anchoredPosition.x += 300;
        if (frame == 3) window.Quit();
    };
    window.RunLoop(scene, renderer, input, cb);
    ASSERT_EQ(pixels.size(), 3u);
    EXPECT_EQ(pixels[0], 540u * 960u);  // the first frame whole
    EXPECT_EQ(pixels[1], 0u);          // then nothing until the dot moves
    EXPECT_GT(pixels[2], 0u);
    EXPECT_LT(pixels[2], 540u * 960u / 10);
    ASSERT_EQ(rects[2].size(), renderer.lastFrame().rects);
    // What the window shows is what the offscreen path draws.
    SDL_Surface* shown = SDL_GetWindowSurface(window.sdlWindow());
    Renderer offscreen(scene);
    ASSERT_TRUE(offscreen.RenderOffscreen(540, 960));
    for (auto [x, y] : {std::pair{150, 860}, std::pair{50, 50}, std::pair{100, 860}}) {
        Uint8 r, g, b;
        Uint32 px = static_cast<const Uint32*>(shown->pixels)[y * shown->pitch / 4 + x];
        SDL_GetRGB(px, shown->format, &r, &g, &b);
        Color want = offscreen.ReadPixel(x, y);
        EXPECT_EQ(r, static_cast<Uint8>(want.r * 255 + 0.5f)) << x << "," << y;
        EXPECT_EQ(g, static_cast<Uint8>(want.g * 255 + 0.5f)) << x << "," << y;
        EXPECT_EQ(b, static_cast<Uint8>(want.b * 255 + 0.5f)) << x << "," << y;
    }
}

TEST_F(WindowTest, WithoutARenderNodeThereIsNoGpuUnlessTold) {
    const char* old = std::getenv("WORDVEIL_RENDERER");
    std::string saved = old ? old : "";
    setenv("WORDVEIL_RENDERER", "software", 1);
    EXPECT_FALSE(Window::GpuAvailable());
    setenv("WORDVEIL_RENDERER", "accelerated", 1);
    EXPECT_TRUE(Window::GpuAvailable());
    if (old) setenv("WORDVEIL_RENDERER", saved.c_str(), 1);
    else unsetenv("WORDVEIL_RENDERER");
}

TEST_F(WindowTest, MouseClicksReachButtonsThroughTheLoop) {
    auto& e = scene.root().AddChild("button");
    e.SetAnchor({0, 0}).SetSize({400, 400}).SetPosition({540, 960});
    e.AddComponent<Image>();
    int clicks = 0;
    e.AddComponent<Button>().AddListener([&] { ++clicks; });
    Window::Callbacks cb;
    int frame = 0;
    cb.afterFrame = [&] {
        SDL_Event ev{};
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = 270;  // the window centre = the canvas centre
        ev.button.y = 480;
        ev.type = ++frame == 1 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        if (frame <= 2) SDL_PushEvent(&ev);
        if (frame == 3) window.Quit();
    };
    window.RunLoop(scene, cb);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform

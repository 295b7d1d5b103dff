#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace platform {

class Scene;
class Renderer;
class InputSystem;

// The game's desktop window: portrait, resizable (the canvas is
// letterboxed), high-DPI aware. RunLoop drives a scene at up to 60 frames
// per second: poll input -> scene.Frame(dt) (real elapsed time, at most
// 0.1 s) -> render -> present. When nothing moves (no running tweens or
// routines, no particles in flight, no pending input) it sleeps waiting
// for events, and a frame equal to the last one is not redrawn, so an idle
// window costs next to nothing. Closing the window ends the loop; the
// caller saves what it must.
//
// How it draws is chosen when it opens: with a GPU, SDL's accelerated
// renderer (whole frames, cheap there); without one, the offscreen path's
// software rasteriser on the window's own surface, which keeps the last
// frame, so only the changed rectangles are redrawn and handed to the
// display (never a software-emulated GPU, which redraws everything on
// many threads).
class Window {
public:
    struct Options {
        std::string title = "Wordveil";
        int width = 540, height = 960;
        // Draw on the window's surface with the software rasteriser even where a GPU exists.
        bool softwareRenderer = false;
        bool hidden = false;
    };
    struct Callbacks {
        // Once, before the first frame, with the loop's renderer and input.
        std::function<void(Renderer&, InputSystem&)> setup;
        // Every window event, after the input system has seen it.
        std::function<void(const SDL_Event&)> onEvent;
        // After input, before the scene's frame.
        std::function<void()> beforeFrame;
        // After the frame has been rendered (and presented when it changed).
        std::function<void()> afterFrame;
        // Extra "something is moving" test (e.g. requests in flight).
        std::function<bool()> busy;
    };
    struct Stats {
        uint64_t frames = 0;  // scene frames run
        uint64_t drawn = 0;   // frames rendered and presented
    };

    static constexpr float kMaxDelta = 0.1f;
    static constexpr int kIdleWaitMs = 100;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window; false (logged) when there is no display.
    bool Open(const Options& options);
    bool Open() { return Open(Options{}); }
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Runs until the window is closed or Quit() is called.
    void RunLoop(Scene& scene, const Callbacks& callbacks = {});
    void RunLoop(Scene& scene, Renderer& renderer, InputSystem& input, const Callbacks& callbacks = {});
    void Quit() { quit_ = true; }

    // Whether the scene has anything in motion (tweens, routines, particles).
    static bool SceneBusy(Scene& scene);

    SDL_Window* sdlWindow() const { return window_; }
    // The accelerated renderer; nullptr when the window draws on its surface.
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    bool drawsOnSurface() const { return window_ && !renderer_; }
    // Whether this machine has a GPU to draw with (a render node of the
    // kernel's display drivers); WORDVEIL_RENDERER=software or
    // =accelerated overrides the guess.
    static bool GpuAvailable();
    const Stats& stats() const { return stats_; }
    // Window size in points and in drawable pixels.
    void Size(int& w, int& h) const;
    void DrawableSize(int& w, int& h) const;

private:
    // Starts SDL's video unless it runs (Close ends it then); false, logged
    // as "no `screen`", when there is none.
    bool StartVideo(const char* screen);
    // Draws a frame; true when something reached the screen.
    bool Present(Renderer& renderer, bool force);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the surface the renderer was given last
    SDL_Renderer* renderer_ = nullptr;
    bool ownsVideo_ = false;
    bool quit_ = false;
    Stats stats_;
};

}  // namespace platform

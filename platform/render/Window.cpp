#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ParticleSystem.h"

namespace platform {
namespace {

template <class T>
size_t ActiveTweens(T& tweens) {
    if constexpr (requires { tweens.ActiveCount(); }) return tweens.ActiveCount();
    else return 0;
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const Options& options) {
    if (window_) return true;
    if (!StartVideo("display")) return false;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window_) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    if (!options.softwareRenderer && GpuAvailable()) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) Log::Warning(std::string("Window: no accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    // SDL would put the window's surface on a GPU texture of its own, which on a
    // machine without a GPU is a software-emulated one: the surface stays in
    // memory and goes to the display as it is (shared memory on X11).
    if (!renderer_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!renderer_ && !SDL_GetWindowSurface(window_)) {
        Log::Error(std::string("Window: cannot draw on the window: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_StartTextInput();
    return true;
}

bool Window::GpuAvailable() {
    if (const char* choice = std::getenv("WORDVEIL_RENDERER")) {
        if (std::string_view(choice) == "software") return false;
        if (std::string_view(choice) == "accelerated") return true;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

bool Window::Present(Renderer& renderer, bool force) {
    if (renderer_) {
        if (!renderer.Render(force)) return false;
        SDL_RenderPresent(renderer_);
        return true;
    }
    // The surface is made again when the window changes size: draw on the new one whole.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    if (surface != surface_) {
        if (!renderer.AttachSurface(surface)) return false;
        surface_ = surface;
    }
    if (!renderer.Render(force)) {
        // Nothing changed, but the display asked for the window again (uncovered, restored).
        if (force) SDL_UpdateWindowSurface(window_);
        return false;
    }
    const auto& rects = renderer.drawnRects();
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    return true;
}

void Window::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    else if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
}

bool Window::SceneBusy(Scene& scene) {
    if (ActiveTweens(scene.tweens()) > 0 || scene.routines().Count() > 0) return true;
    for (auto* ps : scene.FindAll<ParticleSystem>())
        if (ps->isActiveAndEnabled() && ps->isAlive()) return true;
    return false;
}

void Window::RunLoop(Scene& scene, const Callbacks& callbacks) {
    Renderer renderer(scene);
    InputSystem input(scene);
    RunLoop(scene, renderer, input, callbacks);
}

void Window::RunLoop(Scene& scene, Renderer& renderer, InputSystem& input, const Callbacks& callbacks) {
    if (!window_) return;
    quit_ = false;
    renderer.AttachTarget(renderer_);
    surface_ = nullptr;
    if (callbacks.setup) callbacks.setup(renderer, input);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double frameSeconds = 1.0 / 60.0;
    Uint64 last = SDL_GetPerformanceCounter();
    bool force = true;
    bool moving = true;
    double deadline = 0;  // seconds on the performance counter
    auto handle = [&](const SDL_Event& ev) {
        if (ev.type == SDL_QUIT) quit_ = true;
        if (ev.type == SDL_WINDOWEVENT) {
            if (ev.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            // Losing the focus or being hidden is the desktop's "sent to the background".
            const auto e = ev.window.event;
            const bool away = e == SDL_WINDOWEVENT_FOCUS_LOST || e == SDL_WINDOWEVENT_HIDDEN || e == SDL_WINDOWEVENT_MINIMIZED;
            const bool back = e == SDL_WINDOWEVENT_FOCUS_GAINED || e == SDL_WINDOWEVENT_SHOWN || e == SDL_WINDOWEVENT_RESTORED;
            auto& device = Device::Current();
            if ((away && !device.IsPaused()) || (back && device.IsPaused())) device.NotifyPause(away);
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                ev.window.event == SDL_WINDOWEVENT_RESTORED)
                force = true;
        }
        input.HandleEvent(ev);
        if (callbacks.onEvent) callbacks.onEvent(ev);
    };
    while (!quit_) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event ev;
        if (!moving && !force) {
            // Idle: sleep until something happens (or a while, so timers and polls still run).
            if (SDL_WaitEventTimeout(&ev, kIdleWaitMs)) handle(ev);
        }
        while (!quit_ && SDL_PollEvent(&ev)) handle(ev);
        if (quit_) break;
        int w = 0, h = 0;
        Size(w, h);
        input.SetScreen(Letterbox(w, h));
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(std::min((now - last) / freq, static_cast<double>(kMaxDelta)));
        last = now;
        Device::Current().Poll();
        if (callbacks.beforeFrame) callbacks.beforeFrame();
        scene.Frame(dt);
        ++stats_.frames;
        if (Present(renderer, force)) ++stats_.drawn;
        force = false;
        if (callbacks.afterFrame) callbacks.afterFrame();
        moving = SceneBusy(scene) || input.pressing() || (callbacks.busy && callbacks.busy());
        if (moving) {
            // Cap at 60 frames per second by sleeping (never spinning) until the
            // next frame's deadline; deadlines advance by whole frames so the
            // rate averages 60 without drifting above it.
            deadline = std::max(deadline + frameSeconds, frameStart / freq);
            double wait = deadline - SDL_GetPerformanceCounter() / freq;
            if (wait > 0) SDL_Delay(static_cast<Uint32>(std::ceil(wait * 1000 - 0.5)));
        } else {
            deadline = 0;
        }
    }
    renderer.AttachTarget(nullptr);
    surface_ = nullptr;
}

}  // namespace platform

// The browser's window: the page's canvas ("#canvas"), driven by the
// browser's frame callback instead of the desktop's blocking loop. The same
// frame as on the desktop: input -> scene.Frame(dt) -> render -> present.
#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Renderer.h"
#include "platform/web/WebAccessibility.h"
#include "platform/web/PageTextField.h"
#include "platform/web/WebPage.h"

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";

// The software renderer draws into a framebuffer of the window's size, so
// for sharp pixels the window is made as large as the canvas's pixels and
// the page's CSS keeps the canvas at its size in points.
bool gSoftware = false;

void CssSize(int& w, int& h) {
    double cw = 0, ch = 0;
    emscripten_get_element_css_size(kCanvas, &cw, &ch);
    w = std::max(1, static_cast<int>(std::lround(cw)));
    h = std::max(1, static_cast<int>(std::lround(ch)));
}

void MatchPixels(SDL_Window* window) {
    if (!gSoftware) return;
    int cw = 0, ch = 0;
    CssSize(cw, ch);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = static_cast<int>(std::lround(cw * ratio)), h = static_cast<int>(std::lround(ch * ratio));
    int now_w = 0, now_h = 0;
    SDL_GetWindowSize(window, &now_w, &now_h);
    if (now_w != w || now_h != h) SDL_SetWindowSize(window, w, h);
}

// The window on the page's canvas: its size in points as the page's CSS
// gives it (the whole view), high-DPI for WebGL.
SDL_Window* MakeWindow(const char* title) {
    int w = 0, h = 0;
    CssSize(w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | (gSoftware ? 0 : SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags);
    if (window) MatchPixels(window);
    return window;
}

// The window and its renderer: WebGL (SDL's GLES2 renderer) unless the
// page asked for software or WebGL is not to be had. False (logged) when
// neither can be made.
bool MakeCanvas(const char* title, SDL_Window*& window, SDL_Renderer*& renderer) {
    window = MakeWindow(title);
    renderer = window ? SDL_CreateRenderer(window, -1, gSoftware ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED)
                      : nullptr;
    if (window && !renderer && !gSoftware) {
        Log::Warning(std::string("Window: no WebGL renderer (") + SDL_GetError() + "); drawing in software");
        gSoftware = true;
        SDL_DestroyWindow(window);
        WebPage::FreshCanvas();
        return MakeCanvas(title, window, renderer);
    }
    if (!window || !renderer) {
        Log::Error(std::string("Window: cannot draw on the canvas: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        renderer = nullptr;
        return false;
    }
    WebPage::DrawingWith(gSoftware ? "software" : "webgl");
    return true;
}

// The window and its renderer made anew on the page's canvas, in software
// when `software` (on a fresh canvas); the scene is untouched, the textures
// went with the old renderer. False (logged) when nothing can draw.
bool RemakeCanvas(Renderer& drawer, SDL_Window*& window, SDL_Renderer*& renderer, bool software) {
    drawer.AttachTarget(nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    if (software && !gSoftware) {
        gSoftware = true;
        WebPage::FreshCanvas();
    }
    if (!MakeCanvas("Wordveil", window, renderer)) return false;
    SDL_StartTextInput();
    drawer.AttachTarget(renderer);
    return true;
}

// The page's safe-area insets in the units of a target `size` points wide
// whose CSS width is `css`.
SafeInsets Scaled(const SafeInsets& in, int size, int css) {
    const double k = css > 0 ? static_cast<double>(size) / css : 1.0;
    auto at = [k](int v) { return static_cast<int>(std::lround(v * k)); };
    return {at(in.top), at(in.right), at(in.bottom), at(in.left)};
}

// What the frame callback needs; it lives as long as the page.
struct Loop {
    Window* window = nullptr;
    Scene* scene = nullptr;
    Renderer* renderer = nullptr;
    InputSystem* input = nullptr;
    Window::Callbacks callbacks;
    std::unique_ptr<Renderer> ownRenderer;
    std::unique_ptr<InputSystem> ownInput;
    double last = 0;
    double lostAt = 0;  // when the WebGL context was lost (ms), 0 while it is there
    bool force = true;
};

// How long a lost WebGL context may take to come back before the game draws in software.
constexpr double kContextRestoreWaitMs = 3000;
Loop gLoop;

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const Options& options) {
    if (window_) return true;
    if (!StartVideo("canvas")) return false;
    // The page chooses the software renderer with ?renderer=software (set as WORDVEIL_RENDERER).
    const char* choice = std::getenv("WORDVEIL_RENDERER");
    gSoftware = options.softwareRenderer || (choice && std::string(choice) == "software");
    if (!MakeCanvas(options.title.c_str(), window_, renderer_)) {
        Close();
        return false;
    }
    SDL_StartTextInput();
    return true;
}

// SceneBusy and DrawableSize serve the desktop's idle sleep and its tests;
// the browser's frame callback needs neither.

void Window::RunLoop(Scene& scene, const Callbacks& callbacks) {
    // The browser keeps the page's objects: the loop owns its renderer and input.
    auto renderer = std::make_unique<Renderer>(scene);
    auto input = std::make_unique<InputSystem>(scene);
    Renderer& r = *renderer;
    InputSystem& i = *input;
    gLoop.ownRenderer = std::move(renderer);
    gLoop.ownInput = std::move(input);
    RunLoop(scene, r, i, callbacks);
}

// Never returns: the browser calls the frame from now on (the caller's
// objects stay alive, as emscripten keeps the stack of main).
void Window::RunLoop(Scene& scene, Renderer& renderer, InputSystem& input, const Callbacks& callbacks) {
    if (!window_) return;
    Loop& loop = gLoop;
    loop.window = this;
    loop.scene = &scene;
    loop.renderer = &renderer;
    loop.input = &input;
    loop.callbacks = callbacks;
    loop.last = emscripten_get_now();
    renderer.AttachTarget(renderer_);
    if (callbacks.setup) callbacks.setup(renderer, input);
    auto frame = [](void* arg) {
        Loop& l = *static_cast<Loop*>(arg);
        Window& w = *l.window;
        if (w.quit_) {
            // The game asked to end: the page leaves it as the browser's back would.
            WebPage::Leave();
            w.quit_ = false;
        }
        for (int presses = WebPage::TakeBackPresses(); presses > 0; --presses)
            l.input->PressKey(InputSystem::Key::Escape);
        // A lost WebGL context took every texture with it. When it comes
        // back the renderer is made anew, and with it the window (ending the
        // old context drops the canvas's event handlers); if it stays away,
        // or WebGL cannot be had again, the game draws in software.
        const double started = emscripten_get_now();
        const bool restored = WebPage::TakeContextRestored();
        if (!WebPage::ContextLost() || restored) l.lostAt = 0;
        else if (l.lostAt == 0) l.lostAt = started;
        const bool gone = l.lostAt != 0 && started - l.lostAt >= kContextRestoreWaitMs;
        if (restored || gone) {
            if (gone) Log::Warning("Window: the WebGL context did not come back; drawing in software");
            if (!RemakeCanvas(*l.renderer, w.window_, w.renderer_, gone)) {
                emscripten_cancel_main_loop();
                return;
            }
            if (restored && !gSoftware) Log::Warning("Window: the WebGL context came back; the renderer was made anew");
            l.force = true;
            l.lostAt = 0;
        }
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_WINDOWEVENT) {
                const auto e = ev.window.event;
                if (e == SDL_WINDOWEVENT_RESIZED || e == SDL_WINDOWEVENT_SIZE_CHANGED) MatchPixels(w.window_);
                if (e == SDL_WINDOWEVENT_EXPOSED || e == SDL_WINDOWEVENT_SIZE_CHANGED || e == SDL_WINDOWEVENT_RESIZED)
                    l.force = true;
            }
            l.input->HandleEvent(ev);
            if (l.callbacks.onEvent) l.callbacks.onEvent(ev);
        }
        int width = 0, height = 0;
        w.Size(width, height);
        // The canvas keeps clear of the notch and the home indicator: the
        // window's points for input, the renderer's pixels for drawing.
        int cssW = 0, cssH = 0, pixelsW = 0, pixelsH = 0;
        CssSize(cssW, cssH);
        SDL_GetRendererOutputSize(w.renderer_, &pixelsW, &pixelsH);
        const SafeInsets safe = WebPage::SafeAreaInsets();
        l.input->SetScreen(Letterbox(width, height, Scaled(safe, width, cssW)));
        l.renderer->safeInsets = Scaled(safe, pixelsW, cssW);
        const double now = emscripten_get_now();
        const float dt = static_cast<float>(std::min((now - l.last) / 1000.0, static_cast<double>(kMaxDelta)));
        l.last = now;
        Device::Current().Poll();
        if (l.callbacks.beforeFrame) l.callbacks.beforeFrame();
        l.scene->Frame(dt);
        PageTextField::Follow();
        ++w.stats_.frames;
        if (!WebPage::ContextLost() && l.renderer->Render(l.force)) {
            SDL_RenderPresent(w.renderer_);
            ++w.stats_.drawn;
            WebPage::FrameDrawn();
        }
        l.force = false;
        if (l.callbacks.afterFrame) l.callbacks.afterFrame();
        WebAccessibility::AfterFrame(*l.scene);
    };
    // The browser's frame callback (requestAnimationFrame): at most the display's rate.
    emscripten_set_main_loop_arg(frame, &loop, 0, 1);
}

}  // namespace platform

// The parts of Window that the desktop's and the browser's windows share:
// starting video, closing the window and asking its size.
#include <SDL2/SDL.h>

#include <string>

#include "platform/Log.h"
#include "platform/render/Window.h"

namespace platform {

bool Window::StartVideo(const char* screen) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no ") + screen + ": " + SDL_GetError());
        return false;
    }
    ownsVideo_ = true;
    return true;
}

void Window::Close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

void Window::Size(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

}  // namespace platform

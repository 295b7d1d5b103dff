// The parts of Window that the desktop's and the browser's windows share:
// closing the window and asking its size.
#include <SDL2/SDL.h>

#include "platform/render/Window.h"

namespace platform {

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

#pragma once

namespace platform {
class Renderer;
}

namespace Scripts::Shell {

// Share pictures drawn by the program's renderer: an offscreen frame at the
// scale of `width` x `height` (the window's size, or the driver's shot
// size) in the canvas's present shape, of which the shared area is written
// as PNG.
class ShareCapture {
public:
    static void Attach(platform::Renderer& renderer, int width, int height);
};

}  // namespace Scripts::Shell

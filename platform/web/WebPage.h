#pragma once

#include "platform/render/Letterbox.h"

namespace platform {

// The game's side of the page it runs in (web/pre.js is the page's side):
// the WebGL context's loss and return, the first drawn frame, and the calls
// the page makes into the game (hidden and shown, the state text).
class WebPage {
public:
    // While the WebGL context is lost nothing is drawn; the scene goes on.
    static bool ContextLost();
    // True once after the context came back.
    static bool TakeContextRestored();
    // Called after each presented frame; the first resolves Module.wordveilReady.
    static void FrameDrawn();
    // The page's safe-area insets (notch, home indicator) in CSS pixels.
    static SafeInsets SafeAreaInsets();
};

}  // namespace platform

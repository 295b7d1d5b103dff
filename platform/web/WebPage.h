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
    // Puts a fresh canvas in the page's canvas's place, its attributes and
    // the page's listeners moved over (a canvas that had a WebGL context
    // cannot draw in software). Call it with no SDL window open on it.
    static void FreshCanvas();
    // Tells the page how the game draws ("webgl" or "software"), as
    // Module.wordveilRenderer.
    static void DrawingWith(const char* renderer);
    // Called after each presented frame; the first resolves Module.wordveilReady.
    static void FrameDrawn();
    // Presses of the browser's back (button or gesture) since the last call:
    // each is the game's device back key.
    static int TakeBackPresses();
    // The game quit (yes on the quit question): the page goes back past the
    // game's own history entries, or closes when it was opened for the game.
    static void Leave();
    // The page's safe-area insets (notch, home indicator) in CSS pixels.
    static SafeInsets SafeAreaInsets();
};

}  // namespace platform

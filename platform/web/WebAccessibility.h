#pragma once

namespace platform {

class Scene;

// The game told to the browser's screen reader (web/a11y.js is the page's
// side): the canvas's name, the label of the button the focus moved to, and
// a hidden copy of the labelled groups (the grid's rows of tiles) that the
// screen reader's reading cursor can walk. Read from the scene a few times a
// second; the page is touched only when something changed.
class WebAccessibility {
public:
    // Called after each frame by the browser's window.
    static void AfterFrame(Scene& scene);
};

}  // namespace platform

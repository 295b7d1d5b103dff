#pragma once
#include <functional>
#include <string>

namespace platform {

// The game's state as text, for whatever hosts the game to read at any time:
// the browser page answers window.wordveilState() with it, so a browser test
// can check the game without reading pixels. The desktop reads it nowhere.
class StateReport {
public:
    static void Set(std::function<std::string()> provider);
    // The provider's text, or "{}" when none is set.
    static std::string Read();
};

}  // namespace platform

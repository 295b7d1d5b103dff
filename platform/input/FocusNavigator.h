#pragma once
#include <cstdint>
#include <vector>

namespace platform {

class Button;
class Element;
class InputSystem;
class Scene;

// Keyboard-only play: Tab moves the focus among the buttons a click could
// reach now (in reading order: rows from the top, left to right in a row),
// Shift+Tab back; Enter or Space presses the focused one through the same
// path as a click. A ring drawn around the focused button shows it. With no
// focus nothing changes (Enter still submits the row).
class FocusNavigator {
public:
    // The ring is made under `overlay` (the canvas), drawn over everything.
    FocusNavigator(Scene& scene, InputSystem& input, Element& overlay);

    void Next(bool backwards = false);
    // Clicks the focused button; false when none has focus (or it went away).
    bool Press();
    void Clear();
    // The focused button, or null (also when it is no longer reachable).
    Button* focused() const;
    // The buttons a click would reach now, in focus order.
    std::vector<Button*> Reachable() const;

private:
    Scene& scene_;
    InputSystem& input_;
    Element* ring_ = nullptr;
    uint64_t focused_ = 0;
};

}  // namespace platform

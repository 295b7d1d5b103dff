#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/render/Letterbox.h"

union SDL_Event;

namespace platform {

class Element;
class Button;
class Scene;

// Pointer and keyboard input for one scene. A press goes to the topmost
// raycast target under the point (reverse draw order: a Graphic with
// raycastTarget whose rectangle contains it; subtrees under a CanvasGroup
// that does not block raycasts or is not interactable are skipped, and
// masks clip their children for input too). The Button on that element or
// its nearest ancestor is pressed; releasing over the same button clicks it.
// A <link="..."> of a shown Text takes the press instead when nothing drawn
// above it catches the point; releasing on that same link taps it:
// the LinkClickHandler components of the Text's element, then onLink, hear it.
// Text typed on a physical keyboard goes to the focused TextInput when one
// has focus (with Backspace, Enter and paste); otherwise it arrives as
// UTF-16 characters and Backspace, Enter, Escape and Tab (Shift+Tab is
// BackTab) as named keys. A press anywhere but on the focused field takes
// its focus away.
class InputSystem {
public:
    enum class Key { Backspace, Enter, Escape, Tab, BackTab };

    explicit InputSystem(Scene& scene);

    std::function<void(char16_t)> onCharacter;
    std::function<void(Key)> onKey;
    // A tap on a <link="..."> of a shown Text (after its element's handlers).
    std::function<void(const std::string&)> onLink;

    // How window coordinates map to the canvas (window points, not pixels).
    void SetScreen(const Letterbox& box) { screen_ = box; }
    const Letterbox& screen() const { return screen_; }
    Vector2 ScreenToCanvas(Vector2 p) const { return screen_.ToCanvas(p); }

    // Pointer in canvas coordinates.
    void PointerDown(Vector2 canvas);
    // Returns true when the release clicked a button.
    bool PointerUp(Vector2 canvas);
    // Pointer moved while pressed: a drag that starts on a ScrollView
    // scrolls it (and lets go of the pressed button).
    void PointerMove(Vector2 canvas);
    // Mouse wheel steps over a canvas point (positive: towards the top).
    bool Scroll(Vector2 canvas, float steps);
    // Press and release at a canvas point; true when a button was clicked.
    bool ClickAt(Vector2 canvas);
    // Press and release at the centre of `element` through the same path
    // (whatever is on top there gets it).
    bool ClickElement(const Element& element);

    // The topmost raycast target under a canvas point, or nullptr.
    Element* Raycast(Vector2 canvas) const;
    // The button a press at this point would go to (interactable or not).
    Button* ButtonAt(Vector2 canvas) const;
    bool pressing() const { return pressed_ != 0; }

    // The window's text input: committed text (an input method's result or
    // a typed character), in UTF-8.
    void TypeText(const std::string& utf8);
    // A named key, to the focused field first.
    void PressKey(Key key);
    // Pastes into the focused field; false when none has focus.
    bool Paste(const std::string& utf8);

    // Handles a window event (mouse buttons, text input, keys); true when used.
    bool HandleEvent(const SDL_Event& event);

private:
    Button* PressedButton() const;
    class ScrollView* ScrollViewAt(Vector2 canvas) const;
    class ScrollView* DraggedView() const;
    void DeliverLink(Vector2 canvas);

    Scene& scene_;
    Letterbox screen_{1080, 1920};
    uint64_t pressed_ = 0;      // behaviour id of the pressed button
    uint64_t pressedText_ = 0;  // behaviour id of the Text whose link was pressed
    std::string pressedLink_;   // and that link's id
    uint64_t dragView_ = 0;     // behaviour id of the ScrollView under the press
    bool dragging_ = false;
    Vector2 pressPoint_{0, 0};
    float lastDragY_ = 0;
};

}  // namespace platform

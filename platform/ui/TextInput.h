#pragma once
#include <functional>
#include <string>

#include "platform/Behaviour.h"

namespace platform {

class Element;
class Text;

// A one-line text field. A tap focuses it (the element needs a raycast
// target; a Button is added for the tap); while focused, text typed through
// the window's text input goes here instead of to the game, with a blinking
// caret after the last character. Backspace deletes the last character,
// Enter confirms (onSubmit), a paste inserts the clipboard's first line.
// The shown text is plain (never read as rich-text tags); the placeholder
// shows while the field is empty. `characterLimit` counts code points.
class TextInput : public Behaviour {
public:
    static constexpr float kBlinkSeconds = 0.53f;

    Text* textComponent = nullptr;  // the typed text
    Text* placeholder = nullptr;    // shown while the text is empty
    Element* caret = nullptr;       // a thin bar moved to the end of the text
    int characterLimit = 0;         // 0: no limit
    // The characters the field takes (every one when empty). A typed or
    // pasted character it does not take, or one past the limit, is dropped
    // and reported (the first of a text) through onRefused.
    std::function<bool(char32_t)> accepts;
    std::function<void(char32_t)> onRefused;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onSubmit;

    // The focused field of the running scene, or nullptr.
    static TextInput* Focused();

    const std::string& text() const { return text_; }
    // Sets the text (control characters dropped, cut at the limit).
    void SetText(const std::string& utf8);
    bool isFocused() const { return Focused() == this; }
    void Focus();
    void Blur();

    // What the window's text input does while this field has focus.
    void Insert(const std::string& utf8);
    // The uncommitted text of an input method, shown after the text.
    void SetComposition(const std::string& utf8);
    void Backspace();
    void Submit();
    // Only the first line of a pasted text is taken.
    void Paste(const std::string& utf8);

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Start() override { Refresh(); }
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Changed();
    void Refresh();
    std::string text_;
    std::string composition_;
    float blink_ = 0;
};

}  // namespace platform

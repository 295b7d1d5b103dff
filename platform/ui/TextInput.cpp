#include "platform/ui/TextInput.h"

#include <optional>
#include <vector>

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/Utf.h"
#include "platform/render/TextLayouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

TextInput* g_focused = nullptr;

// The code points of a UTF-8 text (through UTF-16, so broken bytes become
// the replacement character).
std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::u16string u = Utf::ToUtf16(utf8);
    std::vector<char32_t> out;
    for (size_t i = 0; i < u.size(); ++i) {
        char32_t c = u[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
        }
        out.push_back(c);
    }
    return out;
}

std::string Join(const std::vector<char32_t>& points) {
    std::string out;
    for (char32_t c : points) Utf::AppendUtf8(out, c);
    return out;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029; }

// Marks that belong to the character before them (combining accents,
// variation selectors, zero-width joiners): Backspace takes them together.
bool IsCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200D;
}

}  // namespace

TextInput* TextInput::Focused() { return g_focused; }

void TextInput::Awake() {
    auto* button = element().GetComponent<Button>();
    if (!button) button = &element().AddComponent<Button>();
    button->pressedScale = 1;
    button->AddListener([this] { Focus(); });
    Refresh();
}

// Hidden (its popup closed): the field lets go of the focus. Nothing else
// is touched, as the scene may be tearing down.
void TextInput::OnDisable() {
    if (g_focused == this) g_focused = nullptr;
    composition_.clear();
}

void TextInput::OnDestroy() {
    if (g_focused == this) g_focused = nullptr;
}

void TextInput::Focus() {
    if (!isActiveAndEnabled()) return;
    g_focused = this;
    blink_ = 0;
    Refresh();
}

void TextInput::Blur() {
    if (g_focused != this) return;
    g_focused = nullptr;
    composition_.clear();
    Refresh();
}

void TextInput::SetText(const std::string& utf8) {
    std::vector<char32_t> kept;
    std::optional<char32_t> refused;
    for (char32_t c : CodePoints(utf8)) {
        if (IsControl(c)) continue;
        const bool overLimit = characterLimit > 0 && static_cast<int>(kept.size()) >= characterLimit;
        if (overLimit || (accepts && !accepts(c))) {
            if (!refused) refused = c;
            if (overLimit) break;
            continue;
        }
        kept.push_back(c);
    }
    std::string next = Join(kept);
    if (next == text_) Refresh();
    else {
        text_ = std::move(next);
        Changed();
    }
    if (refused && onRefused) onRefused(*refused);
}

void TextInput::Insert(const std::string& utf8) {
    composition_.clear();
    SetText(text_ + utf8);
}

void TextInput::SetComposition(const std::string& utf8) {
    composition_ = utf8;
    Refresh();
}

void TextInput::Backspace() {
    auto points = CodePoints(text_);
    if (points.empty()) return;
    while (points.size() > 1 && IsCombining(points.back())) points.pop_back();
    points.pop_back();
    text_ = Join(points);
    Changed();
}

void TextInput::Submit() {
    if (onSubmit) onSubmit(text_);
}

void TextInput::Paste(const std::string& utf8) {
    const auto end = utf8.find_first_of("\r\n");
    Insert(end == std::string::npos ? utf8 : utf8.substr(0, end));
}

void TextInput::Changed() {
    blink_ = 0;
    Refresh();
    if (onValueChanged) onValueChanged(text_);
}

void TextInput::Refresh() {
    if (textComponent) {
        textComponent->richText = false;
        textComponent->text = text_ + composition_;
    }
    if (placeholder) placeholder->element().SetActive(text_.empty() && composition_.empty());
    if (caret) caret->SetActive(isFocused() && blink_ < kBlinkSeconds);
}

void TextInput::Update() {
    if (!isFocused()) return;
    blink_ += scene().time().unscaledDeltaTime();
    if (blink_ >= 2 * kBlinkSeconds) blink_ -= 2 * kBlinkSeconds;
    Refresh();
}

// The caret sits after the last laid-out character (at the text's start
// when empty), once layouts of the frame have settled.
void TextInput::LateUpdate() {
    if (!caret || !textComponent || !caret->activeSelf()) return;
    Element& field = textComponent->element();
    Rect area = field.rect();
    float x = area.x;
    if (!textComponent->text.empty()) {
        const auto& layout = TextLayouter::Shared().Layout(*textComponent, area);
        x = layout.bounds.xMax();
    }
    // The caret is a child of the text's element, anchored at its left middle.
    caret->anchoredPosition.x = x - area.x;
}

}  // namespace platform

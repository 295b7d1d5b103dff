#include "platform/ui/AccessibilityLabel.h"

#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
// The shown texts under `element`, in tree order, joined by a space.
void ShownTexts(const Element& element, std::string& out) {
    if (!element.activeSelf()) return;
    if (auto* text = element.GetComponent<Text>(); text && text->iconFont.empty() && !text->text.empty()) {
        if (!out.empty()) out += ' ';
        out += text->text;
    }
    for (const auto& child : element.children()) ShownTexts(*child, out);
}
}  // namespace

std::string AccessibilityLabel::Of(const Element& element) {
    if (!element.accessibilityLabel.empty()) return element.accessibilityLabel;
    if (!element.GetComponent<Button>()) return {};
    std::string out;
    ShownTexts(element, out);
    return out;
}

}  // namespace platform

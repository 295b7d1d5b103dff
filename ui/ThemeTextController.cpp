#include "ui/ThemeTextController.h"

#include "platform/Element.h"
#include "ui/ThemeManager.h"

namespace Scripts::Theme {

void ThemeTextController::Awake() {
    // Every text of this engine is a rich text; a plain one is a text with
    // rich text turned off.
    auto* t = element().GetComponent<platform::Text>();
    if (t && t->richText) {
        _text = t;
    } else if (t) {
        _defaultText = t;
        _isDefaultTextUse = true;
    }
}

void ThemeTextController::UpdateColor() {
    if (!_text && !_defaultText) Awake();
    size_t index = static_cast<size_t>(ActiveThemeIndexOrDefault());
    platform::Text* target = _isDefaultTextUse ? _defaultText : _text;
    if (index < _colors.size() && target) {
        target->color = _colors[index];
    } else if (!uiGradients.empty() && _text && index < uiGradients.size()) {
        _text->gradient = uiGradients[index];
    }
}

}  // namespace Scripts::Theme

#include "ui/ThemeImageController.h"

#include "platform/Element.h"
#include "ui/ThemeManager.h"

namespace Scripts::Theme {

void ThemeImageController::Awake() {
    if (!image) image = element().GetComponent<platform::Image>();
    if (image && image->gradient) gradient = true;
}

void ThemeImageController::UpdateColor() {
    if (!image) Awake();
    if (!image) return;
    size_t index = static_cast<size_t>(ActiveThemeIndexOrDefault());
    if (!colors.empty() && index < colors.size()) image->color = colors[index];
    if (!sprites.empty() && index < sprites.size()) image->sprite = sprites[index];
    if (gradient && !uiGradients.empty() && index < uiGradients.size()) {
        platform::Image::Gradient g = image->gradient.value_or(platform::Image::Gradient{});
        g.from = uiGradients[index].first;
        g.to = uiGradients[index].second;
        image->gradient = g;
    }
}

}  // namespace Scripts::Theme

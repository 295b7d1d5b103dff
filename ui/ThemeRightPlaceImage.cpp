#include "ui/ThemeRightPlaceImage.h"

#include "platform/Element.h"
#include "platform/ui/Image.h"
#include "ui/ThemeManager.h"

namespace Scripts::Theme {

void ThemeRightPlaceImage::Awake() { image_ = element().GetComponent<platform::Image>(); }

void ThemeRightPlaceImage::UpdateColor() {
    if (!image_) image_ = element().GetComponent<platform::Image>();
    if (image_) image_->color = ActiveTheme().tileFoundRightPositionColor;
}

}  // namespace Scripts::Theme

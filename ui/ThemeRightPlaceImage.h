#pragma once
#include "ui/ThemeStatusColourController.h"

namespace platform {
class Image;
}

namespace Scripts::Theme {

// An image in the active theme's right-place colour (the statistics' bars):
// it follows a theme change and the high-contrast colours.
class ThemeRightPlaceImage : public ThemeStatusColourController {
public:
    void Awake() override;
    void OnEnable() override { UpdateColor(); }
    void UpdateColor() override;

private:
    platform::Image* image_ = nullptr;
};

}  // namespace Scripts::Theme

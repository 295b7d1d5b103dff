#pragma once
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ui/Image.h"

namespace Scripts::Theme {

// Gives an image its colour, picture and gradient for the active theme.
class ThemeImageController : public platform::Behaviour {
public:
    std::vector<platform::Color> colors;
    platform::Image* image = nullptr;
    bool gradient = false;  // the image carries a two-colour gradient effect
    std::vector<std::pair<platform::Color, platform::Color>> uiGradients;
    std::vector<platform::Sprite> sprites;

    ThemeImageController() = default;
    explicit ThemeImageController(std::vector<platform::Color> c) : colors(std::move(c)) {}

    void Awake() override;
    void OnEnable() override { UpdateColor(); }
    void UpdateColor();
};

}  // namespace Scripts::Theme

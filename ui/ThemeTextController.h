#pragma once
#include <array>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ui/Text.h"

namespace Scripts::Theme {

// Gives a text its colour (or four-corner gradient) for the active theme.
class ThemeTextController : public platform::Behaviour {
public:
    std::vector<platform::Color> _colors;
    platform::Text* _text = nullptr;
    std::vector<std::array<platform::Color, 4>> uiGradients;
    bool _isDefaultTextUse = false;
    platform::Text* _defaultText = nullptr;

    ThemeTextController() = default;
    explicit ThemeTextController(std::vector<platform::Color> c) : _colors(std::move(c)) {}

    void Awake() override;
    void OnEnable() override { UpdateColor(); }
    void UpdateColor();
};

}  // namespace Scripts::Theme

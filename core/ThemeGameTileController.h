#pragma once
#include "ui/ThemeStatusColourController.h"

namespace Scripts::Controller {
class Tile;
}

namespace Scripts::Theme {

// Recolours a letter tile for the active theme by its status.
class ThemeGameTileController : public ThemeStatusColourController {
public:
    Controller::Tile* tile = nullptr;
    void OnEnable() override { UpdateColor(); }
    void UpdateColor() override;
};

}  // namespace Scripts::Theme

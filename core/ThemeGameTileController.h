#pragma once
#include "ui/ThemeStatusColourController.h"

namespace Scripts::Controller {
class Tile;
}

namespace Scripts::Theme {

// Recolours a letter tile for the active theme by its status, so that a
// switch mid-level gives it the look it has when played in that theme.
class ThemeGameTileController : public ThemeStatusColourController {
public:
    Controller::Tile* tile = nullptr;
    void OnEnable() override { UpdateColor(); }
    void UpdateColor() override;
};

}  // namespace Scripts::Theme

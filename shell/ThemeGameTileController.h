#pragma once
#include "platform/Behaviour.h"

namespace Scripts::Controller {
class Tile;
}

namespace Scripts::Theme {

// Recolours a letter tile for the active theme by its status.
class ThemeGameTileController : public platform::Behaviour {
public:
    Controller::Tile* tile = nullptr;
    void OnEnable() override { UpdateColor(); }
    void UpdateColor();
};

}  // namespace Scripts::Theme

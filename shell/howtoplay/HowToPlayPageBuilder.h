#pragma once
#include <string>
#include <vector>

#include "shell/screens/PlaceholderScreenBuilder.h"

namespace Scripts::Controller {
class Tile;
}

namespace Scripts::Builder {

// The rules popup "HowtoPlay": a tall card with the title, a close button,
// the record's texts and three rows of five example tiles.
class HowToPlayPageBuilder {
public:
    static constexpr float kTileSize = 124;
    static constexpr float kTileGap = 12;

    static PlaceholderScreenBuilder::Popup Build(platform::Element& parent);
    // A centred row of five tiles at `top` units below the top of `parent`.
    static std::vector<Controller::Tile*> TileRow(platform::Element& parent, const std::string& name, float top,
                                                  float size);
};

}  // namespace Scripts::Builder

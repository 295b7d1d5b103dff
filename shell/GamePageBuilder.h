#pragma once

namespace platform {
class Element;
}

namespace Scripts::Builder {

// The game page "GamePlay" on the 1080 x 1920 canvas: header, banner above
// the grid, the 6 x 5 grid, the booster row and the keyboard.
class GamePageBuilder {
public:
    static constexpr float kHeaderHeight = 160;
    static constexpr float kCellSize = 140;
    static constexpr float kCellSpacing = 15;

    struct Page {
        platform::Element* root = nullptr;
        platform::Element* header = nullptr;
        platform::Element* title = nullptr;
        platform::Element* banner = nullptr;
        platform::Element* grid = nullptr;
        platform::Element* boosters = nullptr;
        platform::Element* rewardedPanel = nullptr;
        platform::Element* keyboard = nullptr;
        platform::Element* coinCounter = nullptr;  // header: coin icon and balance
    };

    // Builds the page and attaches the level components (grid manager, tile
    // pool, banner, keyboard manager) to its elements.
    static Page Build(platform::Element& parent, platform::Element& managers);
};

}  // namespace Scripts::Builder

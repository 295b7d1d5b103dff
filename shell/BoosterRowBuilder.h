#pragma once

namespace platform {
class Element;
}

namespace Scripts::Builder {

// The game page's booster row: the bulb, eraser and brush buttons (each in a
// container that grows and shrinks with it, with its lock, free-use badge and
// price), and the pictures their animations fly: the bulb's letter strip,
// the eraser and the brush. Connects them to the three booster managers.
class BoosterRowBuilder {
public:
    static constexpr float kButtonSize = 124;
    static constexpr float kSpacing = 170;

    // `row` is the page's booster row (the rewarded panel sits at its right
    // end); `page` the game page's root, over which the pictures fly;
    // `managers` holds the booster managers.
    static void Build(platform::Element& row, platform::Element& page, platform::Element& managers);
};

}  // namespace Scripts::Builder

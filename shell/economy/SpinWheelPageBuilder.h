#pragma once
#include <functional>

namespace platform {
class Element;
}

namespace Scripts::Controller {
class BoosterGiftSlice;
class SpinWheelMechanics;
}  // namespace Scripts::Controller

namespace Scripts::Builder {

// The spin wheel page "SpinWheel": the row of lamps, the wheel of eight
// slices under a fixed arrow, the spin button with its video mark, the coin
// counter and the three booster badges won icons fly to.
class SpinWheelPageBuilder {
public:
    struct Page {
        platform::Element* root = nullptr;
        Controller::SpinWheelMechanics* wheel = nullptr;
        // Bulb, eraser, brush: their doors to the boosters are set by the caller.
        Controller::BoosterGiftSlice* boosterSlices[3] = {nullptr, nullptr, nullptr};
    };
    static Page Build(platform::Element& pages, platform::Element& managers);
};

}  // namespace Scripts::Builder

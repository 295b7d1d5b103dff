#pragma once
#include <memory>

#include "shell/GamePageBuilder.h"
#include "shell/screens/ScreenRegistry.h"

namespace platform {
class AdNetwork;
class Element;
}  // namespace platform

namespace Scripts::Builder {

// The screens of coins, offers, ads and the spin wheel, and their wiring to
// the managers. BuildScreens runs before the screen registry registers the
// pages and popups; BuildOverlays after it, so the ads and the after-shop
// panel lie over every page and popup.
class EconomyScreens {
public:
    static void BuildScreens(ScreenRegistry::Layers& layers, GamePageBuilder::Page& gamePage,
                             platform::Element& managers);
    static void BuildOverlays(ScreenRegistry::Layers& layers, platform::Element& managers,
                              std::shared_ptr<platform::AdNetwork> network);
};

}  // namespace Scripts::Builder

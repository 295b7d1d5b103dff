#pragma once
#include <optional>
#include <string_view>

#include "shell/screens/PlaceholderScreenBuilder.h"
#include "shell/screens/ScreenRegistry.h"

namespace Scripts::Builder {

// The screens of the tutorial and how-to-play in the scene: their popups in
// the registry, and once the screens exist, the spotlight overlay, the
// welcome page and the links to the tutorial manager.
class TutorialScreens {
public:
    // The popup `id` when it is one of the tutorial's or "HowtoPlay"; nothing otherwise.
    static std::optional<PlaceholderScreenBuilder::Popup> BuildPopup(platform::Element& parent, std::string_view id);
    // After ScreenRegistry::BuildScreens: hands the popups to the tutorial
    // manager on `managers`, builds the overlay and the welcome page.
    static void Connect(ScreenRegistry::Layers& layers, platform::Element& managers);
};

}  // namespace Scripts::Builder

#pragma once
#include "shell/screens/PlaceholderScreenBuilder.h"

namespace Scripts::Builder {

// The settings popup "Settings": the dark-mode and notification switches,
// how-to-play, the support mail, the game's link share and the social
// profile. The settings manager drives it.
class SettingsPopupBuilder {
public:
    static PlaceholderScreenBuilder::Popup Build(platform::Element& parent);
};

}  // namespace Scripts::Builder

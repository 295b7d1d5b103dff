#pragma once
#include "shell/screens/PlaceholderScreenBuilder.h"

namespace Scripts::Controller {
class ExitPopup;
}

namespace Scripts::Builder {

// The yes/no popups "LevelExit" (give the level up), "ExitGame" (quit) and
// "ResetStatistic" (clear the statistics): the question, "YesButton" and
// "NoButton"; both buttons close the popup.
class ExitPopupBuilder {
public:
    static PlaceholderScreenBuilder::Popup Build(platform::Element& parent, const char* id, const char* questionKey);
};

}  // namespace Scripts::Builder

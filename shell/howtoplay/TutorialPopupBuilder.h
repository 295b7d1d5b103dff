#pragma once
#include <string_view>

#include "shell/screens/PlaceholderScreenBuilder.h"

namespace Scripts::Builder {

// The six tutorial step popups: a card over the keyboard (the grid stays in
// sight) with the step's explanation and a button that runs the next step.
class TutorialPopupBuilder {
public:
    static bool IsTutorialPopup(std::string_view id);
    // Builds the popup `id` under `parent`; its panel carries popupId = id.
    static PlaceholderScreenBuilder::Popup Build(platform::Element& parent, std::string_view id);
    // What the continue button of `id` runs after closing the popup.
    static void RunNextStep(std::string_view id);
};

}  // namespace Scripts::Builder

#pragma once
#include "shell/screens/PlaceholderScreenBuilder.h"

namespace Scripts::Builder {

// The language popup "LanguageSelect": its two titles, one button per
// language (the chosen one marked), and the confirm button whose label types
// itself in the chosen language. The localisation manager runs it.
class LanguagePopupBuilder {
public:
    static PlaceholderScreenBuilder::Popup Build(platform::Element& parent);
};

}  // namespace Scripts::Builder

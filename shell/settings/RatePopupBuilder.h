#pragma once
#include "shell/screens/PlaceholderScreenBuilder.h"

namespace Scripts::Builder {

// The rating popup "RateUs": a line of five stars, submit and close. The
// rate manager drives it.
class RatePopupBuilder {
public:
    static PlaceholderScreenBuilder::Popup Build(platform::Element& parent);
};

}  // namespace Scripts::Builder

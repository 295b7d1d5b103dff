#pragma once
#include "platform/Math.h"

namespace platform {
class Element;
}

namespace Scripts::Builder {

// The game's eraser icon: a tilted block eraser drawn from two rounded
// pieces, the body and its sleeve. The booster button, the eraser's own
// image and the spin wheel all draw this one.
class EraserIcon {
public:
    static const platform::Color kBody;
    static const platform::Color kSleeve;

    // Adds the icon as a child "Eraser" of `parent`, `width` units long.
    static platform::Element& Draw(platform::Element& parent, float width, platform::Color body, platform::Color sleeve);
};

}  // namespace Scripts::Builder

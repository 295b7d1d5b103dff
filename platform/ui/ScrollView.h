#pragma once
#include "platform/Behaviour.h"

namespace platform {

class Element;

// A vertical list that scrolls: `content` (anchored at the top of this
// element, its height the list's) moves up and down inside this element's
// rectangle, by the mouse wheel or by dragging. Pair it with a Mask.
class ScrollView : public Behaviour {
public:
    // A drag longer than this (layout units) scrolls instead of pressing.
    static constexpr float kDragThreshold = 24;

    Element* content = nullptr;
    float scrollSensitivity = 160;  // layout units per wheel step

    // Positive amounts show what lies further down.
    void ScrollBy(float amount);
    void ScrollToTop();
    // How far the content is scrolled, 0 at the top, up to maxOffset().
    float offset() const;
    float maxOffset() const;
};

}  // namespace platform

#pragma once
#include <cstdint>

#include "platform/Behaviour.h"

namespace platform {

class Element;

// The visible focus: an outline that follows the focused element's
// rectangle on screen (set by FocusNavigator), drawn over everything.
class FocusRing : public Behaviour {
public:
    static constexpr float kMargin = 10;
    uint64_t target = 0;  // element id; 0 hides the ring

    // The focused element, or null.
    const Element* Target() const;

    void LateUpdate() override;
};

}  // namespace platform

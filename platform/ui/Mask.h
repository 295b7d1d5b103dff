#pragma once
#include "platform/Behaviour.h"

namespace platform {

// Clips the element's children to its rectangle.
class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;
};

}  // namespace platform

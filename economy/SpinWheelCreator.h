#pragma once
#include "platform/Behaviour.h"

namespace platform {
class Element;
}

namespace Scripts::Controller {

// Lays the wheel out: n slices (n = numberOfSlice rounded down to even),
// each a radial fill of 1/n of the circle, and the n border lines between them.
class SpinWheelCreator : public platform::Behaviour {
public:
    float spinWheelRadius = 400;
    int numberOfSlice = 8;
    platform::Element* bordersParent = nullptr;
    platform::Element* slicesParent = nullptr;

    static int SliceCount(int requested) { return 2 * (requested / 2); }
    void LayOut();
};

}  // namespace Scripts::Controller

#pragma once
#include <vector>

#include "platform/Behaviour.h"

namespace platform {
class Element;
}

namespace Scripts::Controller {

class SpinWheelMechanics;

// The marks that invite the player to the spin wheel (once a day).
class SpinWheelHeaderIndicators : public platform::Behaviour {
public:
    std::vector<platform::Element*> indicatorsAndButtons;
    SpinWheelMechanics* spinWheelMechanics = nullptr;

    void Activate();
    void Disable();
};

}  // namespace Scripts::Controller

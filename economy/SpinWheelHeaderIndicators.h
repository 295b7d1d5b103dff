#pragma once
#include <vector>

#include "platform/Behaviour.h"

namespace platform {
class Element;
}

namespace Scripts::Controller {

class SpinWheelMechanics;

// The marks that invite the player to the spin wheel (once a day). Disable()
// dismisses the offer: the marks go and the gifts start again as laid out;
// Hide() only takes the marks away (the offer was taken up).
class SpinWheelHeaderIndicators : public platform::Behaviour {
public:
    std::vector<platform::Element*> indicatorsAndButtons;
    SpinWheelMechanics* spinWheelMechanics = nullptr;

    void Activate();
    void Disable();
    void Hide();
    // Whether a mark shows (the day's offer stands).
    bool Shown() const;
};

}  // namespace Scripts::Controller

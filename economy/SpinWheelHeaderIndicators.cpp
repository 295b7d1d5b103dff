#include "economy/SpinWheelHeaderIndicators.h"

#include "economy/SpinWheelMechanics.h"
#include "platform/Element.h"

namespace Scripts::Controller {

void SpinWheelHeaderIndicators::Activate() {
    for (auto* e : indicatorsAndButtons) e->SetActive(true);
    if (spinWheelMechanics) spinWheelMechanics->ResetDissolve();
}

void SpinWheelHeaderIndicators::Disable() {
    Hide();
    if (spinWheelMechanics) spinWheelMechanics->ClearDissolve();
}

void SpinWheelHeaderIndicators::Hide() {
    for (auto* e : indicatorsAndButtons) e->SetActive(false);
}

bool SpinWheelHeaderIndicators::Shown() const {
    for (auto* e : indicatorsAndButtons)
        if (e->activeSelf()) return true;
    return false;
}

}  // namespace Scripts::Controller

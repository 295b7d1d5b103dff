#include "economy/SpinWheelHeaderIndicators.h"

#include "economy/SpinWheelMechanics.h"
#include "platform/Element.h"

namespace Scripts::Controller {

void SpinWheelHeaderIndicators::Activate() {
    for (auto* e : indicatorsAndButtons) e->SetActive(true);
    if (spinWheelMechanics) spinWheelMechanics->ResetDissolve();
}

void SpinWheelHeaderIndicators::Disable() {
    for (auto* e : indicatorsAndButtons) e->SetActive(false);
    if (spinWheelMechanics) spinWheelMechanics->ClearDissolve();
}

}  // namespace Scripts::Controller

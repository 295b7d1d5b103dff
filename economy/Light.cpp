#include "economy/Light.h"

#include "platform/Element.h"
#include "platform/ui/Image.h"

namespace Scripts::Controller {

void Light::Awake() {
    if (!image) image = element().GetComponent<platform::Image>();
}

void Light::SetLit(bool lit) {
    if (image) image->color = lit ? platform::Color(1, 1, 1, 1) : platform::Color(0, 0, 0, 0);
}

bool Light::lit() const { return image && image->color.a > 0.5f; }

platform::Routine Light::TurnOnLater(float delay) {
    co_await platform::WaitSeconds(delay);
    SetLit(true);
}

void Light::TurnOnCoroutine(float delay) {
    if (isActiveAndEnabled()) StartRoutine(TurnOnLater(delay));
}

void Light::TurnOff() {
    flash = false;
    StopAllRoutines();
    SetLit(false);
}

void Light::StopFlash() {
    flash = false;
    StopAllRoutines();
}

}  // namespace Scripts::Controller

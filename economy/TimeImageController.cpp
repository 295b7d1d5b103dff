#include "economy/TimeImageController.h"

#include "platform/ElementTweens.h"
#include "platform/Scene.h"

namespace Scripts::Controller {

void TimeImageController::ImageAttack(float duration) {
    if (!timeImage) return;
    scene().tweens().Kill(timeImage->id());
    timeImage->fillAmount = 0;
    platform::tweens::Fill(*timeImage, 1, duration);
}

}  // namespace Scripts::Controller

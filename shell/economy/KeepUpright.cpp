#include "shell/economy/KeepUpright.h"

#include <cmath>

#include "platform/Element.h"

namespace Scripts::Builder {

namespace {
float Normalised(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}
}  // namespace

float KeepUpright::DrawnAngle() const {
    float angle = 0;
    for (const platform::Element* e = &element(); e; e = e->parent()) angle += e->localEulerAngles.z;
    return Normalised(angle);
}

void KeepUpright::Turn() {
    if (std::fabs(DrawnAngle()) <= 90.5f) return;
    auto& e = element();
    e.localEulerAngles.z = Normalised(e.localEulerAngles.z + 180);
}

}  // namespace Scripts::Builder

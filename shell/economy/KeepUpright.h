#pragma once
#include "platform/Behaviour.h"

namespace Scripts::Builder {

// Keeps a label or icon on the turning wheel readable: whenever its drawn
// angle leaves the upright half (more than 90 degrees either way) it turns
// half round, so nothing on the lower half of the wheel reads upside down,
// at rest or after any spin.
class KeepUpright : public platform::Behaviour {
public:
    void Start() override { Turn(); }
    void LateUpdate() override { Turn(); }  // after the wheel's tweens moved it

    // The angle the element is drawn at, in degrees (-180, 180].
    float DrawnAngle() const;

private:
    void Turn();
};

}  // namespace Scripts::Builder

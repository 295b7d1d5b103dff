#pragma once
#include "platform/Behaviour.h"

namespace Scripts::Statistic {

// Places its shown children on an arc around its own pivot: `fDistance`
// from the centre, spread evenly over `maxAngle` degrees from straight up,
// clockwise unless told otherwise (a single child sits mid-arc).
class RadialLayout : public platform::Behaviour {
public:
    float fDistance = 10;
    float maxAngle = 360;
    bool clockwise = true;

    void CalculateRadial();
    void LateUpdate() override { CalculateRadial(); }
};

}  // namespace Scripts::Statistic

#pragma once
#include "shell/economy/SpinWheelPageBuilder.h"

namespace Scripts::Builder {

// Connects the wheel's booster slices to the three boosters: a won gift
// adds free uses through the booster's manager; the badges read the free
// uses held from the booster's stored count.
class BoosterGiftDoors {
public:
    static void Connect(SpinWheelPageBuilder::Page& wheel);
};

}  // namespace Scripts::Builder

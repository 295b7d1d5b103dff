#pragma once
#include "economy/MovingCoinToShop.h"

namespace Scripts::Controller {

// A won booster's icon flying from the wheel to its badge: the same flight
// as a flying coin, to the given target.
class GivenGiftMovement : public MovingCoinToShop {
public:
    void Move(platform::Element& to);
};

}  // namespace Scripts::Controller

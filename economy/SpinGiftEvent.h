#pragma once
#include "economy/SliceGift.h"
#include "services/Events.h"

namespace Scripts::Controller {

// Sends the analytics event of a slice's gift, by its kind and multiplier.
class SpinGiftEvent {
public:
    static void Send(Service::Events::Gift gift, const SliceGift& slice);
};

}  // namespace Scripts::Controller

#pragma once

namespace Scripts::Controller {

// What a spin-wheel slice does when it wins and when the wheel resets.
class ISliceBehaviour {
public:
    virtual ~ISliceBehaviour() = default;
    virtual void GiveGift() = 0;
    virtual void Reset() = 0;
};

}  // namespace Scripts::Controller

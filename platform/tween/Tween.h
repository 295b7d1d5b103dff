#pragma once
#include "platform/tween/TweenHandle.h"

namespace platform {

// Weak handle to a value tween (see TweenHandle for the shared controls).
class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;

    // The end value is an offset added to the start value. Call before it starts.
    Tween SetRelative() const {
        return With([](TweenCore& c) { c.MakeRelative(); });
    }
    // Plays from the given end value back to the current value; the property
    // jumps to that value at once.
    Tween From() const {
        return With([](TweenCore& c) { c.MakeFrom(); });
    }
};

}  // namespace platform

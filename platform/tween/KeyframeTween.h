#pragma once
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/tween/TweenCore.h"

namespace platform {

// Moves a Vector3 property through offsets from its start value, spaced
// evenly in time, easing each move on its own. Shakes and punches are made
// of such offsets; the last one is zero, so they end on the start value.
class KeyframeTween final : public TweenCore {
public:
    KeyframeTween(TweenManager* manager, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                  std::vector<Vector3> offsets, float seconds);

    // Offsets of a shake: count = max(2, vibrato x duration) moves, each
    // about opposite to the previous one within `randomness` degrees.
    static std::vector<Vector3> ShakeOffsets(Random& random, float duration, Vector3 strength, int vibrato,
                                             float randomness, bool fadeOut);
    // Offsets of a punch: out by `punch`, back past the start by up to
    // `elasticity` of that, shrinking, then home.
    static std::vector<Vector3> PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity);

protected:
    void Startup() override;
    void Seek(double from, double to) override;

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    std::vector<Vector3> offsets_;  // front() and back() are zero
    Vector3 origin_;
};

}  // namespace platform

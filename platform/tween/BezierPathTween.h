#pragma once
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/tween/TweenCore.h"

namespace platform {

struct BezierSegment;

// Moves a Vector3 along cubic Bézier segments starting at the value read
// when the tween starts. Progress is mapped to distance along the curve
// (a table of sampled lengths), so the speed is even across segments.
class BezierPathTween final : public TweenCore {
public:
    BezierPathTween(TweenManager* manager, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    std::vector<BezierSegment> path, float seconds);

    // The point at progress u (0..1) of segment `index` (start = its start point).
    Vector3 PointOn(size_t index, float u) const;

protected:
    void Startup() override;
    void Seek(double from, double to) override;

private:
    struct Sample {
        float distance;  // from the path's start
        size_t segment;
        float u;
    };

    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    std::vector<Vector3> points_;  // start, then controlA, controlB, end per segment
    std::vector<Sample> samples_;
};

}  // namespace platform

#include "platform/tween/BezierPathTween.h"

#include <algorithm>

#include "platform/tween/TweenManager.h"

namespace platform {
namespace {
constexpr int kSamplesPerSegment = 32;
}

BezierPathTween::BezierPathTween(TweenManager* manager, std::function<Vector3()> getter,
                                 std::function<void(Vector3)> setter, std::vector<BezierSegment> path,
                                 float seconds)
    : TweenCore(manager), getter_(std::move(getter)), setter_(std::move(setter)) {
    duration = seconds;
    points_.reserve(1 + 3 * path.size());
    points_.push_back({});
    for (const BezierSegment& s : path) {
        points_.push_back(s.controlA);
        points_.push_back(s.controlB);
        points_.push_back(s.end);
    }
}

Vector3 BezierPathTween::PointOn(size_t index, float u) const {
    const Vector3& p0 = points_[3 * index];
    const Vector3& p1 = points_[3 * index + 1];
    const Vector3& p2 = points_[3 * index + 2];
    const Vector3& p3 = points_[3 * index + 3];
    float v = 1 - u;
    return p0 * (v * v * v) + p1 * (3 * v * v * u) + p2 * (3 * v * u * u) + p3 * (u * u * u);
}

void BezierPathTween::Startup() {
    points_[0] = getter_ ? getter_() : Vector3{};
    const size_t segments = (points_.size() - 1) / 3;
    samples_.clear();
    samples_.push_back({0, 0, 0});
    float distance = 0;
    Vector3 last = points_[0];
    for (size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            float u = static_cast<float>(k) / kSamplesPerSegment;
            Vector3 p = PointOn(s, u);
            distance += (p - last).Length();
            last = p;
            samples_.push_back({distance, s, u});
        }
    }
}

void BezierPathTween::Seek(double, double to) {
    if (!setter_) return;
    if (points_.size() < 4) {
        setter_(points_[0]);
        return;
    }
    float e = std::clamp(CurveAt(LoopAt(to)), 0.0f, 1.0f);
    if (e >= 1) {
        setter_(points_.back());
        return;
    }
    const float total = samples_.back().distance;
    if (total <= 0) {
        // Degenerate (all points equal): follow the parameter instead.
        size_t segments = (points_.size() - 1) / 3;
        float scaled = e * segments;
        size_t s = std::min(segments - 1, static_cast<size_t>(scaled));
        setter_(PointOn(s, scaled - s));
        return;
    }
    float want = e * total;
    auto it = std::lower_bound(samples_.begin(), samples_.end(), want,
                               [](const Sample& a, float d) { return a.distance < d; });
    if (it == samples_.begin()) {
        setter_(points_[0]);
        return;
    }
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    float span = hi.distance - lo.distance;
    float f = span > 0 ? (want - lo.distance) / span : 0;
    float loU = lo.segment == hi.segment ? lo.u : 0;
    setter_(PointOn(hi.segment, loU + (hi.u - loU) * f));
}

}  // namespace platform

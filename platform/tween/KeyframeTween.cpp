#include "platform/tween/KeyframeTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

int MoveCount(float duration, int vibrato) {
    return std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))));
}

}  // namespace

KeyframeTween::KeyframeTween(TweenManager* manager, std::function<Vector3()> getter,
                             std::function<void(Vector3)> setter, std::vector<Vector3> offsets, float seconds)
    : TweenCore(manager), getter_(std::move(getter)), setter_(std::move(setter)), offsets_(std::move(offsets)) {
    duration = seconds;
    if (offsets_.empty() || !(offsets_.front() == Vector3{})) offsets_.insert(offsets_.begin(), Vector3{});
    if (!(offsets_.back() == Vector3{}) || offsets_.size() < 2) offsets_.push_back(Vector3{});
}

std::vector<Vector3> KeyframeTween::ShakeOffsets(Random& random, float duration, Vector3 strength, int vibrato,
                                                 float randomness, bool fadeOut) {
    constexpr float kDegrees = std::numbers::pi_v<float> / 180;
    const int moves = MoveCount(duration, vibrato);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> out;
    out.reserve(moves + 1);
    out.push_back({});
    float angle = random.Range(0.0f, 360.0f);
    float depth = random.Range(0.0f, 360.0f);  // direction for z
    for (int i = 0; i < moves - 1; ++i) {
        if (i > 0) {
            angle += 180 + random.Range(-randomness, randomness);
            depth += 180 + random.Range(-randomness, randomness);
        }
        float fade = fadeOut ? static_cast<float>(moves - 1 - i) / (moves - 1) : 1.0f;
        out.push_back({std::cos(angle * kDegrees) * strength.x * fade, std::sin(angle * kDegrees) * strength.y * fade,
                       std::cos(depth * kDegrees) * strength.z * fade});
    }
    out.push_back({});
    return out;
}

std::vector<Vector3> KeyframeTween::PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int moves = MoveCount(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> out;
    out.reserve(moves + 1);
    out.push_back({});
    for (int i = 0; i < moves - 1; ++i) {
        float size = static_cast<float>(moves - 1 - i) / (moves - 1);
        float sign = i % 2 == 0 ? 1.0f : -elasticity;
        out.push_back(punch * (size * sign));
    }
    out.push_back({});
    return out;
}

void KeyframeTween::Startup() {
    origin_ = getter_ ? getter_() : Vector3{};
}

void KeyframeTween::Seek(double, double to) {
    // The curve eases each move, so the progress through the moves is linear.
    LoopPoint lp = LoopAt(to);
    float t = lp.t;
    if (loopType == LoopType::Yoyo && lp.loop % 2 == 1) t = 1 - t;
    const int moves = static_cast<int>(offsets_.size()) - 1;
    float scaled = t * moves;
    int i = std::clamp(static_cast<int>(scaled), 0, moves - 1);
    float e = EasedProgress(scaled - i);
    Vector3 offset = Vector3::Lerp(offsets_[i], offsets_[i + 1], e);
    if (t >= 1) offset = offsets_.back();
    if (setter_) setter_(origin_ + offset);
}

}  // namespace platform

#include "platform/Random.h"

namespace platform {

Random::Random() : engine_(std::random_device{}()) {}
Random::Random(uint32_t seed) : engine_(seed) {}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejection sampling: draws past the last whole multiple of the span are
    // thrown away so every value is equally likely.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(int64_t(minInclusive) + int64_t(draw % span));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    // Rounding may step just past a bound; keep the promise of [min, max].
    const float lo = min < max ? min : max, hi = min < max ? max : min;
    return value < lo ? lo : (value > hi ? hi : value);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace platform

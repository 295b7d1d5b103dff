#pragma once
#include <cstdint>
#include <random>

namespace platform {

// Seedable uniform random numbers. The ranges are computed here rather than by
// the standard distributions, so a seed gives the same numbers on every
// platform and standard library.
class Random {
public:
    // Seeded from the system's entropy source.
    Random();
    explicit Random(uint32_t seed);

    void SetSeed(uint32_t seed) { engine_.seed(seed); }

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [min, max] (both ends included; the bounds may come in either order).
    float Range(float min, float max);
    // A float in [0, 1].
    float Value();

    // The game's shared instance, and reseeding it (tests).
    static Random& Shared();
    static void Seed(uint32_t seed) { Shared().SetSeed(seed); }

private:
    std::mt19937 engine_;
};

}  // namespace platform

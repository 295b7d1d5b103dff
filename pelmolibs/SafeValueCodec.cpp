/*
 * Supplies fresh masks and the check words bound to them, both built on one reversible bit mixer;
 * under a given mask, different bits therefore always give different check words.
 */
#include "pelmolibs/SafeValueCodec.h"

#include <random>

namespace Pelmo::PelmoLibs {
namespace {
std::uint64_t Mix(std::uint64_t x) {  // the splitmix64 finaliser
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}
}  // namespace

std::uint64_t SafeValueCodec::NewMask() {
    static std::uint64_t state = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    // The odd step takes state through all 2^64 values before one recurs.
    state += 0x9e3779b97f4a7c15ULL;
    return Mix(state);
}

std::uint64_t SafeValueCodec::Check(std::uint64_t bits, std::uint64_t mask) {
    return Mix(bits ^ Mix(mask ^ 0x5afe5afe5afe5afeULL));
}

}  // namespace Pelmo::PelmoLibs

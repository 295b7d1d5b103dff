#pragma once
#include <cstdint>

namespace Pelmo::PelmoLibs {

// The arithmetic behind SafeInt, SafeLong and SafeBool. A value is held as
// (bits XOR mask) together with a check word mixed from the bits and the
// mask; the mask is drawn anew on every write, so the plain value never sits
// in memory and a value edited in memory or in storage fails its check.
// This keeps casual memory scanners and hand edits out; it is not a
// cryptographic seal.
class SafeValueCodec {
public:
    static std::uint64_t NewMask();
    static std::uint64_t Check(std::uint64_t bits, std::uint64_t mask);
};

}  // namespace Pelmo::PelmoLibs

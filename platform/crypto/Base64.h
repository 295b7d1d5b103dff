#pragma once
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform {

// Standard Base64 (RFC 4648 alphabet with "+" and "/", "=" padding, no line
// breaks). Decoding is strict: it accepts exactly the texts Encode writes, so
// whitespace, a missing or misplaced "=", or non-zero unused bits are errors.
class Base64 {
public:
    static std::string Encode(ByteView bytes);
    static std::string Encode(std::string_view text) { return Encode(AsBytes(text)); }

    // Throws CryptoError (InvalidBase64).
    static Bytes Decode(std::string_view text);
};

}  // namespace platform

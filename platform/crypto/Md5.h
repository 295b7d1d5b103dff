#pragma once
#include <array>

#include "platform/crypto/Bytes.h"

namespace platform {

// MD5 digest (RFC 1321). Used only to turn a pass phrase into a cipher key.
class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;
    static Digest Hash(ByteView bytes);
};

}  // namespace platform

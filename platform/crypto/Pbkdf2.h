#pragma once
#include <cstddef>

#include "platform/crypto/Bytes.h"

namespace platform {

// PBKDF2 (RFC 8018) with HMAC-SHA1 as the pseudo-random function.
class Pbkdf2 {
public:
    // The first `length` bytes of the derived stream. Throws CryptoError
    // (InvalidLength) for zero iterations or length.
    static Bytes DeriveHmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);

private:
    // The library's derivation into `out` (its size is the length); false when it failed.
    static bool Derive(ByteView password, ByteView salt, int iterations, Bytes& out);
};

}  // namespace platform

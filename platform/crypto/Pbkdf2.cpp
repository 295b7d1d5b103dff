#include "platform/crypto/Pbkdf2.h"

#include <limits>

#include "platform/crypto/CryptoError.h"

namespace platform {

Bytes Pbkdf2::DeriveHmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
    constexpr auto kIntMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
    if (iterations < 1 || length == 0 || length > kIntMax || password.size() > kIntMax || salt.size() > kIntMax)
        throw CryptoError(CryptoError::Kind::InvalidLength, "PBKDF2: bad iteration count or length");
    Bytes out(length);
    if (!Derive(password, salt, iterations, out))
        throw CryptoError(CryptoError::Kind::LibraryFailure, "PBKDF2: derivation failed");
    return out;
}

}  // namespace platform

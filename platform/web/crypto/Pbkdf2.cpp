#include "platform/crypto/Pbkdf2.h"

#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>

#include <cstdint>
#include <limits>

#include "platform/crypto/CryptoError.h"

namespace platform {

Bytes Pbkdf2::DeriveHmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
    constexpr auto kIntMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
    if (iterations < 1 || length == 0 || length > kIntMax || password.size() > kIntMax || salt.size() > kIntMax)
        throw CryptoError(CryptoError::Kind::InvalidLength, "PBKDF2: bad iteration count or length");
    Bytes out(length);
    mbedtls_md_context_t md;
    mbedtls_md_init(&md);
    const bool ok = mbedtls_md_setup(&md, mbedtls_md_info_from_type(MBEDTLS_MD_SHA1), 1) == 0 &&
                    mbedtls_pkcs5_pbkdf2_hmac(&md, password.data(), password.size(), salt.data(), salt.size(),
                                              static_cast<unsigned int>(iterations),
                                              static_cast<std::uint32_t>(length), out.data()) == 0;
    mbedtls_md_free(&md);
    if (!ok) throw CryptoError(CryptoError::Kind::LibraryFailure, "PBKDF2: derivation failed");
    return out;
}

}  // namespace platform

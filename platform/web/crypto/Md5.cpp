#include "platform/crypto/Md5.h"

#include <mbedtls/md5.h>

#include "platform/crypto/CryptoError.h"

namespace platform {

Md5::Digest Md5::Hash(ByteView bytes) {
    Digest digest{};
    if (mbedtls_md5_ret(bytes.data(), bytes.size(), digest.data()) != 0)
        throw CryptoError(CryptoError::Kind::LibraryFailure, "MD5: digest failed");
    return digest;
}

}  // namespace platform

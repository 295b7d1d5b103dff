#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include "platform/crypto/CryptoError.h"

namespace platform {

Md5::Digest Md5::Hash(ByteView bytes) {
    Digest digest{};
    unsigned int size = 0;
    EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    const bool ok = md && EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, md, nullptr) == 1 &&
                    size == digest.size();
    EVP_MD_free(md);
    if (!ok) throw CryptoError(CryptoError::Kind::LibraryFailure, "MD5: digest failed");
    return digest;
}

}  // namespace platform

#include "platform/crypto/Pbkdf2.h"

#include <openssl/evp.h>

namespace platform {

bool Pbkdf2::Derive(ByteView password, ByteView salt, int iterations, Bytes& out) {
    // OpenSSL takes the password as char*; a null pointer with length 0 is fine.
    return PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()),
                                  salt.data(), static_cast<int>(salt.size()), iterations,
                                  static_cast<int>(out.size()), out.data()) == 1;
}

}  // namespace platform

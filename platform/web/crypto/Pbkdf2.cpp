#include "platform/crypto/Pbkdf2.h"

#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>

#include <cstdint>

namespace platform {

bool Pbkdf2::Derive(ByteView password, ByteView salt, int iterations, Bytes& out) {
    mbedtls_md_context_t md;
    mbedtls_md_init(&md);
    const bool ok = mbedtls_md_setup(&md, mbedtls_md_info_from_type(MBEDTLS_MD_SHA1), 1) == 0 &&
                    mbedtls_pkcs5_pbkdf2_hmac(&md, password.data(), password.size(), salt.data(), salt.size(),
                                              static_cast<unsigned int>(iterations),
                                              static_cast<std::uint32_t>(out.size()), out.data()) == 0;
    mbedtls_md_free(&md);
    return ok;
}

}  // namespace platform

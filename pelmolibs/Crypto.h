#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/crypto/TripleDesEcb.h"

namespace Pelmo::PelmoLibs {

// The cipher layers of an encoded stored value: Triple-DES (ECB, PKCS#7)
// keyed by the MD5 digest of the stored-data pass phrase, then Base64.
class Crypto {
public:
    // Base64 of the Triple-DES cipher text of the bytes of `value`.
    static std::string Encrypt(std::string_view value);

    // The reverse. Throws platform::CryptoError: InvalidBase64, InvalidLength
    // (no whole number of blocks, shorter than one block), BadPadding.
    static std::string Decrypt(std::string_view value);

    // A new cipher keyed with MD5(pass phrase) as a two-key Triple-DES key.
    static std::unique_ptr<platform::TripleDesEcb> GetTripleDESCryptoServiceProvider();
};

}  // namespace Pelmo::PelmoLibs

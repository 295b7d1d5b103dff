/*
 * Converts between clear text and Base64 cipher text, building a new cipher on every call, so a
 * pass phrase installed between two calls takes effect at the second.
 */
#include "pelmolibs/Crypto.h"

#include "pelmolibs/StoredDataSettings.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"

namespace Pelmo::PelmoLibs {

std::unique_ptr<platform::TripleDesEcb> Crypto::GetTripleDESCryptoServiceProvider() {
    const auto key = platform::Md5::Hash(platform::AsBytes(StoredDataSettings::PassPhrase()));
    return std::make_unique<platform::TripleDesEcb>(key);
}

std::string Crypto::Encrypt(std::string_view value) {
    const auto cipher = GetTripleDESCryptoServiceProvider();
    return platform::Base64::Encode(cipher->Encrypt(platform::AsBytes(value)));
}

std::string Crypto::Decrypt(std::string_view value) {
    // Base64 is undone first, so malformed text is rejected before the pass phrase is looked up.
    const auto bytes = platform::Base64::Decode(value);
    const auto cipher = GetTripleDESCryptoServiceProvider();
    return platform::ToText(cipher->Decrypt(bytes));
}

}  // namespace Pelmo::PelmoLibs

#include "platform/crypto/Aes256Cbc.h"

#include <algorithm>

#include "platform/crypto/BlockCipher.h"
#include "platform/crypto/CryptoError.h"

namespace platform {
namespace {
constexpr const char* kAlgorithm = "AES-256-CBC";
const std::string kLabel = "AES";
}  // namespace

Aes256Cbc::Aes256Cbc(ByteView key, ByteView iv) {
    if (key.size() != kKeySize || iv.size() != kIvSize)
        throw CryptoError(CryptoError::Kind::InvalidLength,
                          kLabel + ": key of " + std::to_string(key.size()) + " bytes and IV of " +
                              std::to_string(iv.size()) + " bytes (need 32 and 16)");
    std::copy(key.begin(), key.end(), key_.begin());
    std::copy(iv.begin(), iv.end(), iv_.begin());
}

Aes256Cbc::~Aes256Cbc() { BlockCipher::Wipe(key_.data(), key_.size()); }

Bytes Aes256Cbc::Encrypt(ByteView plain) const {
    return BlockCipher::Encrypt(kAlgorithm, kLabel, key_, iv_, plain);
}

Bytes Aes256Cbc::Decrypt(ByteView cipher) const {
    return BlockCipher::Decrypt(kAlgorithm, kLabel, key_, iv_, cipher);
}

}  // namespace platform

#include "platform/crypto/TripleDesEcb.h"

#include <algorithm>

#include "platform/crypto/BlockCipher.h"
#include "platform/crypto/CryptoError.h"

namespace platform {
namespace {
constexpr const char* kAlgorithm = "DES-EDE3-ECB";
const std::string kLabel = "TripleDES";
}  // namespace

TripleDesEcb::TripleDesEcb(ByteView key) {
    if (key.size() == 16) {
        std::copy(key.begin(), key.end(), key_.begin());
        std::copy(key.begin(), key.begin() + 8, key_.begin() + 16);
    } else if (key.size() == 24) {
        std::copy(key.begin(), key.end(), key_.begin());
    } else {
        throw CryptoError(CryptoError::Kind::InvalidLength,
                          kLabel + ": key of " + std::to_string(key.size()) + " bytes (need 16 or 24)");
    }
}

TripleDesEcb::~TripleDesEcb() { BlockCipher::Wipe(key_.data(), key_.size()); }

Bytes TripleDesEcb::Encrypt(ByteView plain) const {
    return BlockCipher::Encrypt(kAlgorithm, kLabel, key_, {}, plain);
}

Bytes TripleDesEcb::Decrypt(ByteView cipher) const {
    return BlockCipher::Decrypt(kAlgorithm, kLabel, key_, {}, cipher);
}

}  // namespace platform

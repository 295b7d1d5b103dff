#include "platform/crypto/BlockCipher.h"

#include <limits>

#include "platform/crypto/CryptoError.h"

namespace platform {
namespace {
[[noreturn]] void Fail(const std::string& label, const std::string& why) {
    throw CryptoError(CryptoError::Kind::InvalidLength, label + ": " + why);
}
}  // namespace

void BlockCipher::Check(const char* algorithm, const std::string& label, ByteView key, ByteView iv, ByteView input,
                        bool encrypt) {
    const Shape shape = ShapeOf(algorithm, label);
    if (key.size() != shape.key) Fail(label, "key of " + std::to_string(key.size()) + " bytes");
    if (iv.size() != shape.iv) Fail(label, "IV of " + std::to_string(iv.size()) + " bytes");
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - 2 * shape.block)
        Fail(label, "input too long");
    if (!encrypt && (input.empty() || input.size() % shape.block != 0))
        Fail(label, "cipher text of " + std::to_string(input.size()) + " bytes is not a whole number of " +
                        std::to_string(shape.block) + "-byte blocks");
}

Bytes BlockCipher::Encrypt(const char* algorithm, const std::string& label, ByteView key, ByteView iv,
                           ByteView plain) {
    Check(algorithm, label, key, iv, plain, true);
    return Run(algorithm, label, key, iv, plain, true);
}

Bytes BlockCipher::Decrypt(const char* algorithm, const std::string& label, ByteView key, ByteView iv,
                           ByteView cipher) {
    Check(algorithm, label, key, iv, cipher, false);
    return Run(algorithm, label, key, iv, cipher, false);
}

}  // namespace platform

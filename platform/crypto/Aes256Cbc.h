#pragma once
#include <array>

#include "platform/crypto/Bytes.h"

namespace platform {

// AES-256 in CBC mode with PKCS#7 padding to 16-byte blocks.
class Aes256Cbc {
public:
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kIvSize = 16;

    // Throws CryptoError (InvalidLength) unless the key has 32 bytes and the
    // initialisation vector 16.
    Aes256Cbc(ByteView key, ByteView iv);
    ~Aes256Cbc();
    Aes256Cbc(const Aes256Cbc&) = delete;
    Aes256Cbc& operator=(const Aes256Cbc&) = delete;

    Bytes Encrypt(ByteView plain) const;
    // Throws CryptoError: InvalidLength (empty or not whole blocks), BadPadding.
    Bytes Decrypt(ByteView cipher) const;

private:
    std::array<std::uint8_t, kKeySize> key_{};
    std::array<std::uint8_t, kIvSize> iv_{};
};

}  // namespace platform

#pragma once
#include <array>

#include "platform/crypto/Bytes.h"

namespace platform {

// Triple-DES (EDE) in ECB mode with PKCS#7 padding to 8-byte blocks. A
// 16-byte key is a two-key key (K1 K2 K1); a 24-byte key is used as it is.
class TripleDesEcb {
public:
    // Throws CryptoError (InvalidLength) for a key of another size.
    explicit TripleDesEcb(ByteView key);
    ~TripleDesEcb();
    TripleDesEcb(const TripleDesEcb&) = delete;
    TripleDesEcb& operator=(const TripleDesEcb&) = delete;

    Bytes Encrypt(ByteView plain) const;
    // Throws CryptoError: InvalidLength (empty or not whole blocks), BadPadding.
    Bytes Decrypt(ByteView cipher) const;

private:
    std::array<std::uint8_t, 24> key_{};
};

}  // namespace platform

#pragma once
#include <string>

#include "platform/crypto/Bytes.h"

namespace platform {

// One OpenSSL block-cipher operation with PKCS#7 padding, shared by the
// concrete ciphers. Each call makes its own cipher context and frees it.
class BlockCipher {
public:
    // `algorithm` is an OpenSSL cipher name ("AES-256-CBC", "DES-EDE3-ECB");
    // `label` names the cipher in error messages.
    static Bytes Encrypt(const char* algorithm, const std::string& label, ByteView key, ByteView iv,
                         ByteView plain);
    // Throws CryptoError: InvalidLength when the input is empty or not whole
    // blocks, BadPadding when the last block does not unpad.
    static Bytes Decrypt(const char* algorithm, const std::string& label, ByteView key, ByteView iv,
                         ByteView cipher);
};

}  // namespace platform

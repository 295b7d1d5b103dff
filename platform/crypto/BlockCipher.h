#pragma once
#include <string>

#include "platform/crypto/Bytes.h"

namespace platform {

// One block-cipher operation with PKCS#7 padding, shared by the concrete
// ciphers (OpenSSL on the desktop, mbedtls in the browser). Each call makes
// its own cipher context and frees it.
class BlockCipher {
public:
    // `algorithm` is a cipher name both libraries know ("AES-256-CBC", "DES-EDE3-ECB");
    // `label` names the cipher in error messages.
    static Bytes Encrypt(const char* algorithm, const std::string& label, ByteView key, ByteView iv,
                         ByteView plain);
    // Throws CryptoError: InvalidLength when the input is empty or not whole
    // blocks, BadPadding when the last block does not unpad.
    static Bytes Decrypt(const char* algorithm, const std::string& label, ByteView key, ByteView iv,
                         ByteView cipher);
    // Overwrites key material in a way the compiler cannot drop.
    static void Wipe(std::uint8_t* data, std::size_t size);

private:
    struct Shape {
        std::size_t block = 0, key = 0, iv = 0;  // in bytes
    };
    // The library's side of a cipher: its sizes (throws LibraryFailure when
    // it does not know `algorithm`), and one operation on input already
    // checked against them.
    static Shape ShapeOf(const char* algorithm, const std::string& label);
    static Bytes Run(const char* algorithm, const std::string& label, ByteView key, ByteView iv, ByteView input,
                     bool encrypt);
    // Throws InvalidLength for a key, IV or input that does not fit the cipher.
    static void Check(const char* algorithm, const std::string& label, ByteView key, ByteView iv, ByteView input,
                      bool encrypt);
};

}  // namespace platform

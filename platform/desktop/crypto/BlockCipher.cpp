// The desktop's block ciphers: OpenSSL.
#include "platform/crypto/BlockCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

#include "platform/crypto/CryptoError.h"

namespace platform {
namespace {
struct CipherDeleter {
    void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
};
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Cipher = std::unique_ptr<EVP_CIPHER, CipherDeleter>;

[[noreturn]] void Fail(CryptoError::Kind kind, const std::string& label, const std::string& why) {
    throw CryptoError(kind, label + ": " + why);
}

Cipher Fetch(const char* algorithm, const std::string& label) {
    Cipher cipher(EVP_CIPHER_fetch(nullptr, algorithm, nullptr));
    if (!cipher) Fail(CryptoError::Kind::LibraryFailure, label, "cipher not available");
    return cipher;
}
}  // namespace

BlockCipher::Shape BlockCipher::ShapeOf(const char* algorithm, const std::string& label) {
    const Cipher cipher = Fetch(algorithm, label);
    return {static_cast<std::size_t>(EVP_CIPHER_get_block_size(cipher.get())),
            static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher.get())),
            static_cast<std::size_t>(EVP_CIPHER_get_iv_length(cipher.get()))};
}

Bytes BlockCipher::Run(const char* algorithm, const std::string& label, ByteView key, ByteView iv, ByteView input,
                       bool encrypt) {
    const Cipher cipher = Fetch(algorithm, label);
    const int block = EVP_CIPHER_get_block_size(cipher.get());
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher.get(), key.data(), iv.empty() ? nullptr : iv.data(),
                                   encrypt ? 1 : 0, nullptr) != 1)
        Fail(CryptoError::Kind::LibraryFailure, label, "cipher set-up failed");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

    Bytes out(input.size() + block);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        Fail(CryptoError::Kind::LibraryFailure, label, "cipher update failed");
    int last = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        if (encrypt) Fail(CryptoError::Kind::LibraryFailure, label, "cipher final failed");
        Fail(CryptoError::Kind::BadPadding, label, "padding is invalid");
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

void BlockCipher::Wipe(std::uint8_t* data, std::size_t size) { OPENSSL_cleanse(data, size); }

}  // namespace platform

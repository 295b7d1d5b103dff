#include "platform/crypto/BlockCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <limits>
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

[[noreturn]] void Fail(CryptoError::Kind kind, const std::string& label, const std::string& why) {
    throw CryptoError(kind, label + ": " + why);
}

Bytes Run(const char* algorithm, const std::string& label, ByteView key, ByteView iv, ByteView input,
          bool encrypt) {
    std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher(EVP_CIPHER_fetch(nullptr, algorithm, nullptr));
    if (!cipher) Fail(CryptoError::Kind::LibraryFailure, label, "cipher not available");
    const int block = EVP_CIPHER_get_block_size(cipher.get());
    if (key.size() != static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher.get())))
        Fail(CryptoError::Kind::InvalidLength, label, "key of " + std::to_string(key.size()) + " bytes");
    if (iv.size() != static_cast<std::size_t>(EVP_CIPHER_get_iv_length(cipher.get())))
        Fail(CryptoError::Kind::InvalidLength, label, "IV of " + std::to_string(iv.size()) + " bytes");
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - 2 * block))
        Fail(CryptoError::Kind::InvalidLength, label, "input too long");
    if (!encrypt && (input.empty() || input.size() % block != 0))
        Fail(CryptoError::Kind::InvalidLength, label,
             "cipher text of " + std::to_string(input.size()) + " bytes is not a whole number of " +
                 std::to_string(block) + "-byte blocks");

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
}  // namespace

Bytes BlockCipher::Encrypt(const char* algorithm, const std::string& label, ByteView key, ByteView iv,
                           ByteView plain) {
    return Run(algorithm, label, key, iv, plain, true);
}

Bytes BlockCipher::Decrypt(const char* algorithm, const std::string& label, ByteView key, ByteView iv,
                           ByteView cipher) {
    return Run(algorithm, label, key, iv, cipher, false);
}

void BlockCipher::Wipe(std::uint8_t* data, std::size_t size) { OPENSSL_cleanse(data, size); }

}  // namespace platform

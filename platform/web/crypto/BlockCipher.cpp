// The browser build's block ciphers: mbedtls.
#include "platform/crypto/BlockCipher.h"

#include <mbedtls/cipher.h>
#include <mbedtls/platform_util.h>

#include "platform/crypto/CryptoError.h"

namespace platform {
namespace {

[[noreturn]] void Fail(CryptoError::Kind kind, const std::string& label, const std::string& why) {
    throw CryptoError(kind, label + ": " + why);
}

struct Context {
    mbedtls_cipher_context_t ctx;
    Context() { mbedtls_cipher_init(&ctx); }
    ~Context() { mbedtls_cipher_free(&ctx); }
};

// PKCS#7 is done here: mbedtls pads only in CBC mode.
void Pad(Bytes& data, std::size_t block) {
    const std::size_t n = block - data.size() % block;
    data.insert(data.end(), n, static_cast<std::uint8_t>(n));
}

bool Unpad(Bytes& data, std::size_t block) {
    const std::size_t n = data.empty() ? 0 : data.back();
    if (n == 0 || n > block || n > data.size()) return false;
    for (std::size_t i = data.size() - n; i < data.size(); ++i)
        if (data[i] != n) return false;
    data.resize(data.size() - n);
    return true;
}

const mbedtls_cipher_info_t& Info(const char* algorithm, const std::string& label) {
    const mbedtls_cipher_info_t* info = mbedtls_cipher_info_from_string(algorithm);
    if (!info) Fail(CryptoError::Kind::LibraryFailure, label, "cipher not available");
    return *info;
}

}  // namespace

BlockCipher::Shape BlockCipher::ShapeOf(const char* algorithm, const std::string& label) {
    const mbedtls_cipher_info_t& info = Info(algorithm, label);
    const bool cbc = info.mode == MBEDTLS_MODE_CBC;
    return {info.block_size, info.key_bitlen / 8, cbc ? info.iv_size : 0u};
}

Bytes BlockCipher::Run(const char* algorithm, const std::string& label, ByteView key, ByteView iv, ByteView input,
                       bool encrypt) {
    const mbedtls_cipher_info_t* info = &Info(algorithm, label);
    const std::size_t block = info->block_size;
    const bool cbc = info->mode == MBEDTLS_MODE_CBC;
    Bytes data(input.begin(), input.end());
    if (encrypt) Pad(data, block);
    Context c;
    if (mbedtls_cipher_setup(&c.ctx, info) != 0 ||
        mbedtls_cipher_setkey(&c.ctx, key.data(), static_cast<int>(info->key_bitlen),
                              encrypt ? MBEDTLS_ENCRYPT : MBEDTLS_DECRYPT) != 0 ||
        (cbc && (mbedtls_cipher_set_padding_mode(&c.ctx, MBEDTLS_PADDING_NONE) != 0 ||
                 mbedtls_cipher_set_iv(&c.ctx, iv.data(), iv.size()) != 0)))
        Fail(CryptoError::Kind::LibraryFailure, label, "cipher set-up failed");

    Bytes out(data.size() + block);
    std::size_t written = 0;
    // ECB takes one block per call; CBC takes them all at once.
    const std::size_t step = cbc ? data.size() : block;
    for (std::size_t at = 0; at < data.size(); at += step) {
        std::size_t n = 0;
        if (mbedtls_cipher_update(&c.ctx, data.data() + at, step, out.data() + written, &n) != 0)
            Fail(CryptoError::Kind::LibraryFailure, label, "cipher update failed");
        written += n;
    }
    std::size_t last = 0;
    if (mbedtls_cipher_finish(&c.ctx, out.data() + written, &last) != 0)
        Fail(CryptoError::Kind::LibraryFailure, label, "cipher final failed");
    out.resize(written + last);
    if (!encrypt && !Unpad(out, block)) Fail(CryptoError::Kind::BadPadding, label, "padding is invalid");
    return out;
}

void BlockCipher::Wipe(std::uint8_t* data, std::size_t size) { mbedtls_platform_zeroize(data, size); }

}  // namespace platform

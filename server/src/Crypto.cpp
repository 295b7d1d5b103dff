/*
 * Wraps OpenSSL's random generator, digest and MAC in std::string calls and adds Base64 and hex
 * text forms. Both Base64 variants share one encoder and one decoder that know nothing of padding;
 * the standard variant adds or strips the "=" signs around them. Binary values travel as strings
 * with their size, so zero bytes are ordinary data. A failing generator or HMAC throws, while text
 * that cannot be decoded gives nullopt.
 */
#include "server/src/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace server {
namespace {
constexpr char kUrlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kStdAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::array<int8_t, 256> MakeTable(const char* alphabet) {
    std::array<int8_t, 256> table{};
    // -1 marks characters outside the alphabet, "=" among them, which is how Decode refuses them.
    table.fill(-1);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    return table;
}

std::string Encode(std::string_view data, const char* alphabet) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        uint32_t v = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8) | uint8_t(data[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // One byte left over gives two characters and two bytes give three, the missing low bits being
    // zero: "M" (0x4D) splits into 19 and 16, which is "TQ".
    if (i + 1 == data.size()) {
        uint32_t v = uint8_t(data[i]) << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
    } else if (i + 2 == data.size()) {
        uint32_t v = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
    }
    return out;
}

// Decodes unpadded text; rejects a dangling character and non-zero spare bits
// so that every byte string has exactly one accepted encoding.
std::optional<std::string> Decode(std::string_view text, const std::array<int8_t, 256>& table) {
    // A lone last character carries six bits, too few for a byte, so no encoder output has this
    // length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int8_t v = table[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        // Old bits are never cleared: they shift out at the top, and the 0xFF mask below picks
        // just the newest whole byte.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    // "TQ" leaves four zero bits and passes; "TR" would give the same byte but leaves 0001 and is
    // refused.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}
}  // namespace

std::string Crypto::RandomBytes(size_t count) {
    std::string out(count, '\0');
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("random generator failed");
    return out;
}

std::string Crypto::RandomUrlSafe(size_t count) {
    // 64 symbols: each random byte's low six bits pick one without bias.
    std::string bytes = RandomBytes(count);
    std::string out(count, 'A');
    for (size_t i = 0; i < count; ++i) out[i] = kUrlAlphabet[uint8_t(bytes[i]) & 63];
    return out;
}

std::string Crypto::Sha256(std::string_view data) {
    unsigned char out[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), out);
    return std::string(reinterpret_cast<char*>(out), sizeof out);
}

std::string Crypto::HmacSha256(std::string_view key, std::string_view data) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac, &len))
        throw std::runtime_error("HMAC failed");
    return std::string(reinterpret_cast<char*>(mac), len);
}

bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Differing lengths return at once, so the length is not hidden; for equal lengths the time
    // does not depend on where the bytes differ.
    if (a.size() != b.size()) return false;
    // An empty view may have a null data pointer, so it never reaches CRYPTO_memcmp.
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Crypto::Base64UrlEncode(std::string_view data) { return Encode(data, kUrlAlphabet); }

std::optional<std::string> Crypto::Base64UrlDecode(std::string_view text) {
    // Built on the first call; the language makes the initialisation of a local static
    // thread-safe.
    static const auto table = MakeTable(kUrlAlphabet);
    return Decode(text, table);
}

std::string Crypto::Base64Encode(std::string_view data) {
    std::string out = Encode(data, kStdAlphabet);
    while (out.size() % 4 != 0) out += '=';
    return out;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
    static const auto table = MakeTable(kStdAlphabet);
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two "=" are stripped; a further one, or one in the middle, stays in the text and
    // fails the table lookup.
    size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    return Decode(text.substr(0, text.size() - pad), table);
}

std::string Crypto::Hex(std::string_view data) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (char c : data) {
        out += digits[uint8_t(c) >> 4];
        out += digits[uint8_t(c) & 15];
    }
    return out;
}

}  // namespace server

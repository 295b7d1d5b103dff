#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Small OpenSSL wrappers the server needs: randomness, HMAC, Base64.
class Crypto {
public:
    // Cryptographically strong random bytes (OpenSSL RAND); throws when the
    // generator cannot deliver.
    static std::string RandomBytes(size_t count);
    // Random text of `count` characters from A-Z a-z 0-9 - _ .
    static std::string RandomUrlSafe(size_t count);
    static std::string HmacSha256(std::string_view key, std::string_view data);
    static std::string Sha256(std::string_view data);
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);

    static std::string Base64UrlEncode(std::string_view data);  // no padding
    // Strict: only the URL-safe alphabet, no padding, no stray bits.
    static std::optional<std::string> Base64UrlDecode(std::string_view text);
    // Standard alphabet with "=" padding (HTTP Basic credentials).
    static std::string Base64Encode(std::string_view data);
    static std::optional<std::string> Base64Decode(std::string_view text);
    static std::string Hex(std::string_view data);
};

}  // namespace server

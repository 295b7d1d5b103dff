#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The claims the game reads from a session token. The signature is not
// checked here: only the server can, and does, on every call.
struct JwtClaims {
    std::string uid;   // user id
    std::string usn;   // user name (auth tokens)
    std::string typ;   // "refresh" for refresh tokens
    int64_t exp = 0;   // expiry, Unix seconds; 0 when absent
    int64_t iat = 0;

    // Reads the payload of a compact token "header.payload.signature"
    // (base64url, padding optional). Nothing when the text is not such a
    // token or its payload is not a JSON object.
    static std::optional<JwtClaims> Decode(std::string_view token);
};

}  // namespace platform

#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Compact JSON Web Tokens signed with HMAC-SHA256 ("HS256"). Only this one
// algorithm is accepted when verifying, whatever the token's header says.
class JsonWebToken {
public:
    static constexpr size_t kMaxTokenLength = 4096;

    explicit JsonWebToken(std::string secret);

    std::string Sign(const nlohmann::json& claims) const;

    // The claims of a token whose signature is ours, whose header names HS256
    // and whose integer "exp" is later than nowSeconds; nothing otherwise.
    std::optional<nlohmann::json> Verify(std::string_view token, int64_t nowSeconds) const;

    // Splits and decodes without checking the signature (for parsers' fuzzing
    // and diagnostics); nothing when the shape is wrong.
    static std::optional<nlohmann::json> DecodeUnverified(std::string_view token);

private:
    std::string secret_;
};

}  // namespace server

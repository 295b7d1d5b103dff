#include "platform/services/JwtClaims.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"

namespace platform {
namespace {

std::optional<std::string> DecodeBase64Url(std::string_view text) {
    if (text.size() % 4 == 1) return std::nullopt;
    std::string standard;
    standard.reserve(text.size() + 3);
    for (char c : text) {
        if (c == '-') standard.push_back('+');
        else if (c == '_') standard.push_back('/');
        else if (c == '+' || c == '/') return std::nullopt;  // not base64url
        else standard.push_back(c);
    }
    while (standard.size() % 4 != 0) standard.push_back('=');
    try {
        return ToText(Base64::Decode(standard));
    } catch (const CryptoError&) {
        return std::nullopt;
    }
}

int64_t ReadSeconds(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        return value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                   ? std::numeric_limits<int64_t>::max()
                   : static_cast<int64_t>(value);
    }
    if (it->is_number_float()) {
        const double value = it->get<double>();
        if (!std::isfinite(value)) return 0;
        if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
        if (value <= -9.2e18) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(value);
    }
    return 0;
}

std::string ReadText(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<JwtClaims> JwtClaims::Decode(std::string_view token) {
    const auto first = token.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
        return std::nullopt;
    auto payload = DecodeBase64Url(token.substr(first + 1, second - first - 1));
    if (!payload) return std::nullopt;
    auto json = nlohmann::json::parse(*payload, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    JwtClaims claims;
    claims.uid = ReadText(json, "uid");
    claims.usn = ReadText(json, "usn");
    claims.typ = ReadText(json, "typ");
    claims.exp = ReadSeconds(json, "exp");
    claims.iat = ReadSeconds(json, "iat");
    return claims;
}

}  // namespace platform

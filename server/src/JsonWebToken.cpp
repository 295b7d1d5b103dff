#include "server/src/JsonWebToken.h"

#include "server/src/Crypto.h"

namespace server {
namespace {
const std::string& EncodedHeader() {
    static const std::string header = Crypto::Base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})");
    return header;
}

struct Parts {
    std::string_view header, payload, signature;
};

std::optional<Parts> Split(std::string_view token) {
    if (token.empty() || token.size() > JsonWebToken::kMaxTokenLength) return std::nullopt;
    size_t a = token.find('.');
    if (a == std::string_view::npos) return std::nullopt;
    size_t b = token.find('.', a + 1);
    if (b == std::string_view::npos || token.find('.', b + 1) != std::string_view::npos) return std::nullopt;
    return Parts{token.substr(0, a), token.substr(a + 1, b - a - 1), token.substr(b + 1)};
}

std::optional<nlohmann::json> ParseObject(std::string_view encoded) {
    auto raw = Crypto::Base64UrlDecode(encoded);
    if (!raw) return std::nullopt;
    auto json = nlohmann::json::parse(*raw, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}
}  // namespace

JsonWebToken::JsonWebToken(std::string secret) : secret_(std::move(secret)) {}

std::string JsonWebToken::Sign(const nlohmann::json& claims) const {
    std::string signingInput = EncodedHeader() + "." + Crypto::Base64UrlEncode(claims.dump());
    return signingInput + "." + Crypto::Base64UrlEncode(Crypto::HmacSha256(secret_, signingInput));
}

std::optional<nlohmann::json> JsonWebToken::Verify(std::string_view token, int64_t nowSeconds) const {
    auto parts = Split(token);
    if (!parts) return std::nullopt;
    auto signature = Crypto::Base64UrlDecode(parts->signature);
    if (!signature) return std::nullopt;
    std::string_view signingInput = token.substr(0, parts->header.size() + 1 + parts->payload.size());
    if (!Crypto::ConstantTimeEquals(*signature, Crypto::HmacSha256(secret_, signingInput))) return std::nullopt;
    auto header = ParseObject(parts->header);
    if (!header) return std::nullopt;
    auto alg = header->find("alg");
    if (alg == header->end() || !alg->is_string() || alg->get<std::string>() != "HS256") return std::nullopt;
    auto claims = ParseObject(parts->payload);
    if (!claims) return std::nullopt;
    auto exp = claims->find("exp");
    if (exp == claims->end() || !exp->is_number_integer()) return std::nullopt;
    if (exp->get<int64_t>() <= nowSeconds) return std::nullopt;
    return claims;
}

std::optional<nlohmann::json> JsonWebToken::DecodeUnverified(std::string_view token) {
    auto parts = Split(token);
    if (!parts || !Crypto::Base64UrlDecode(parts->signature) || !ParseObject(parts->header)) return std::nullopt;
    return ParseObject(parts->payload);
}

}  // namespace server

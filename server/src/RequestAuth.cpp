#include "server/src/RequestAuth.h"

#include "server/src/ApiReply.h"
#include "server/src/Crypto.h"
#include "server/src/Validation.h"

#include <strings.h>

namespace server {
namespace {
// The credentials after "<scheme> " of the Authorization header, if the
// scheme matches (case-insensitively).
std::optional<std::string_view> Credentials(const httplib::Request& req, std::string_view scheme) {
    auto it = req.headers.find("Authorization");
    if (it == req.headers.end()) return std::nullopt;
    std::string_view value = it->second;
    if (value.size() <= scheme.size() || value[scheme.size()] != ' ' ||
        strncasecmp(value.data(), scheme.data(), scheme.size()) != 0)
        return std::nullopt;
    value.remove_prefix(scheme.size() + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    return value;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

RequestAuth::RequestAuth(const Settings& settings, const JsonWebToken& tokens, const Clock& clock)
    : settings_(settings), tokens_(tokens), clock_(clock) {}

bool RequestAuth::HasServerKey(const httplib::Request& req) const {
    auto encoded = Credentials(req, "Basic");
    if (!encoded) return false;
    auto decoded = Crypto::Base64Decode(*encoded);
    if (!decoded) return false;
    // "key:" (an empty password); without the ':' it is no Basic credential.
    std::string_view user = *decoded;
    size_t colon = user.find(':');
    if (colon == std::string_view::npos) return false;
    return Crypto::ConstantTimeEquals(user.substr(0, colon), settings_.serverKey);
}

std::optional<Session> RequestAuth::SessionOf(const httplib::Request& req) const {
    auto token = Credentials(req, "Bearer");
    if (!token) return std::nullopt;
    const int64_t now = clock_.NowSeconds();
    const std::string text(*token);
    if (auto known = sessions_.Find(text, now)) return Session{known->userId, known->username};
    auto claims = tokens_.Verify(*token, now);
    if (!claims || claims->contains("typ")) return std::nullopt;
    auto uid = claims->find("uid");
    auto usn = claims->find("usn");
    if (uid == claims->end() || !uid->is_string() || usn == claims->end() || !usn->is_string()) return std::nullopt;
    auto id = Validation::NormalizeUserId(uid->get<std::string>());
    if (!id) return std::nullopt;
    sessions_.Put(text, {*id, usn->get<std::string>(), (*claims)["exp"].get<int64_t>()});
    return Session{*id, usn->get<std::string>()};
}

std::optional<nlohmann::json> RequestAuth::RefreshClaims(const std::string& token) const {
    auto claims = tokens_.Verify(token, clock_.NowSeconds());
    if (!claims) return std::nullopt;
    auto typ = claims->find("typ");
    auto uid = claims->find("uid");
    if (typ == claims->end() || *typ != "refresh" || uid == claims->end() || !uid->is_string()) return std::nullopt;
    if (!Validation::NormalizeUserId(uid->get<std::string>())) return std::nullopt;
    return claims;
}

bool RequestAuth::RequireServerKey(const httplib::Request& req, httplib::Response& res) const {
    if (HasServerKey(req)) return true;
    ApiReply::Error(res, 401, "unauthorized", "server key missing or wrong");
    return false;
}

std::optional<Session> RequestAuth::RequireSession(const httplib::Request& req, httplib::Response& res) const {
    auto session = SessionOf(req);
    if (!session) ApiReply::Error(res, 401, "unauthorized", "session token missing, invalid or expired");
    return session;
}

std::string RequestAuth::IssueAuthToken(const std::string& userId, const std::string& username) const {
    int64_t now = clock_.NowSeconds();
    return tokens_.Sign({{"uid", userId}, {"usn", username}, {"exp", now + settings_.authTokenSeconds}, {"iat", now}});
}

std::string RequestAuth::IssueRefreshToken(const std::string& userId, const std::string& family) const {
    int64_t now = clock_.NowSeconds();
    return tokens_.Sign({{"uid", userId},
                         {"exp", now + settings_.refreshTokenSeconds},
                         {"iat", now},
                         {"typ", "refresh"},
                         {"fam", family},
                         {"jti", Crypto::Hex(Crypto::RandomBytes(12))}});
}

int64_t RequestAuth::RefreshExpiry() const { return clock_.NowSeconds() + settings_.refreshTokenSeconds; }

std::string RequestAuth::ClientAddress(const httplib::Request& req) const {
    if (!settings_.clientAddressHeader.empty()) {
        std::string value = req.get_header_value(settings_.clientAddressHeader.c_str());
        if (!value.empty()) {
            // The trusted proxy appends the address it saw; anything to its
            // left came from the client and proves nothing.
            std::string_view v = value;
            if (auto comma = v.rfind(','); comma != std::string_view::npos) v = v.substr(comma + 1);
            v = Trim(v);
            if (!v.empty()) return std::string(v);
        }
    }
    return req.remote_addr;
}

}  // namespace server

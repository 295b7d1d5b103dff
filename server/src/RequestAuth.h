#pragma once
#include "server/src/SessionCache.h"
#include "server/src/Clock.h"
#include "server/src/JsonWebToken.h"
#include "server/src/Settings.h"

#include <httplib.h>
#include <optional>
#include <string>

namespace server {

struct Session {
    std::string userId;
    std::string username;
};

// Who is calling: the server key (HTTP Basic, key as user name), a session
// token (Bearer), and the client's address for rate limits.
class RequestAuth {
public:
    RequestAuth(const Settings& settings, const JsonWebToken& tokens, const Clock& clock);

    bool HasServerKey(const httplib::Request& req) const;
    // The session of a valid, unexpired auth token; refresh tokens are refused.
    std::optional<Session> SessionOf(const httplib::Request& req) const;
    // The claims of a valid, unexpired refresh token.
    std::optional<nlohmann::json> RefreshClaims(const std::string& token) const;

    // Like the above, but answer 401 themselves when the check fails.
    bool RequireServerKey(const httplib::Request& req, httplib::Response& res) const;
    std::optional<Session> RequireSession(const httplib::Request& req, httplib::Response& res) const;

    std::string IssueAuthToken(const std::string& userId, const std::string& username) const;
    // A refresh token of `family` (the chain a sign-in starts), unique by
    // its random "jti".
    std::string IssueRefreshToken(const std::string& userId, const std::string& family) const;
    int64_t RefreshExpiry() const;

    std::string ClientAddress(const httplib::Request& req) const;

private:
    const Settings& settings_;
    const JsonWebToken& tokens_;
    const Clock& clock_;
    mutable SessionCache sessions_;
};

}  // namespace server

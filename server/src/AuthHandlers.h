#pragma once
#include "server/src/ServerContext.h"

#include <httplib.h>

namespace server {

// Sign-in by device or custom id, and session refresh.
class AuthHandlers {
public:
    explicit AuthHandlers(ServerContext& context) : ctx_(context) {}
    void Register(httplib::Server& http);

private:
    void SignIn(const httplib::Request& req, httplib::Response& res, const std::string& kind);
    void Refresh(const httplib::Request& req, httplib::Response& res);
    std::optional<LoginResult> CreateAccount(const std::string& kind, const std::string& loginId);
    // Issues and stores the next refresh token of `family`.
    std::string NextRefreshToken(const std::string& userId, const std::string& family);

    ServerContext& ctx_;
};

}  // namespace server

#include "platform/services/Session.h"

#include "platform/services/JwtClaims.h"

namespace platform {

std::optional<Session> Session::Restore(const std::string& authToken, const std::string& refreshToken) {
    auto claims = JwtClaims::Decode(authToken);
    if (!claims || claims->uid.empty()) return std::nullopt;
    Session session;
    session.authToken = authToken;
    session.refreshToken = refreshToken;
    session.userId = claims->uid;
    session.userName = claims->usn;
    session.expiresAt = claims->exp;
    if (auto refresh = JwtClaims::Decode(refreshToken)) {
        // A refresh token of another user is no use to this session.
        if (refresh->uid.empty() || refresh->uid == claims->uid) session.refreshExpiresAt = refresh->exp;
    }
    return session;
}

}  // namespace platform

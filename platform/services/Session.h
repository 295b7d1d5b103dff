#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// A signed-in session: the two tokens and what their claims say.
struct Session {
    std::string authToken;
    std::string refreshToken;
    std::string userId;
    std::string userName;
    int64_t expiresAt = 0;         // auth token expiry, Unix seconds
    int64_t refreshExpiresAt = 0;  // refresh token expiry, Unix seconds; 0 when unknown
    bool created = false;          // the sign-in made a new account

    // True once the auth token has expired at `nowUnixSeconds`.
    bool IsExpired(int64_t nowUnixSeconds) const { return nowUnixSeconds >= expiresAt; }
    bool IsRefreshExpired(int64_t nowUnixSeconds) const { return nowUnixSeconds >= refreshExpiresAt; }

    // A session from stored tokens, read from their claims. Nothing when the
    // auth token is not a token with a user id.
    static std::optional<Session> Restore(const std::string& authToken, const std::string& refreshToken);
};

}  // namespace platform

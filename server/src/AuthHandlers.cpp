#include "server/src/AuthHandlers.h"

#include "server/src/ApiReply.h"
#include "server/src/Crypto.h"
#include "server/src/JsonBody.h"
#include "server/src/ServerLog.h"
#include "server/src/Validation.h"

namespace server {
namespace {
std::string NewUuid() {
    std::string b = Crypto::RandomBytes(16);
    b[6] = static_cast<char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<char>((b[8] & 0x3F) | 0x80);  // variant 1
    std::string hex = Crypto::Hex(b);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

// Ten random lower-case letters.
std::string NewUsername() {
    std::string bytes = Crypto::RandomBytes(10);
    std::string name(10, 'a');
    for (size_t i = 0; i < name.size(); ++i) name[i] = static_cast<char>('a' + uint8_t(bytes[i]) % 26);
    return name;
}
}  // namespace

void AuthHandlers::Register(httplib::Server& http) {
    http.Post("/v1/auth/device", [this](const auto& req, auto& res) { SignIn(req, res, "device"); });
    http.Post("/v1/auth/custom", [this](const auto& req, auto& res) { SignIn(req, res, "custom"); });
    http.Post("/v1/auth/refresh", [this](const auto& req, auto& res) { Refresh(req, res); });
}

std::optional<LoginResult> AuthHandlers::CreateAccount(const std::string& kind, const std::string& loginId) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        UserRecord user;
        user.id = NewUuid();
        user.username = NewUsername();
        user.createTimeUs = ctx_.clock.NowMicros();
        auto result = ctx_.storage.CreateUserForLogin(kind, loginId, user, Validation::UsernameKey(user.username));
        if (result) return result;
    }
    return std::nullopt;
}

void AuthHandlers::SignIn(const httplib::Request& req, httplib::Response& res, const std::string& kind) {
    if (!ctx_.auth.RequireServerKey(req, res)) return;
    if (!ctx_.limiter.Allow("sign_in|" + ctx_.auth.ClientAddress(req), ctx_.settings.signInLimit))
        return ApiReply::Error(res, 429, "rate_limited", "too many sign-ins from this address; try again later");
    bool create = true;
    if (req.has_param("create")) {
        std::string value = req.get_param_value("create");
        if (value != "true" && value != "false")
            return ApiReply::Error(res, 400, "bad_request", "create must be true or false");
        create = value == "true";
    }
    auto body = JsonBody::ParseObject(req.body);
    if (!body) return ApiReply::Error(res, 400, "bad_request", "body must be a JSON object");
    auto id = JsonBody::String(*body, "id");
    if (!id || !Validation::IsLoginId(*id))
        return ApiReply::Error(res, 400, "bad_request", "id must be 10 to 128 characters of A-Z a-z 0-9 - _");

    std::optional<LoginResult> login;
    if (auto user = ctx_.storage.FindUserByLogin(kind, *id)) login = LoginResult{*user, false};
    else if (!create) return ApiReply::Error(res, 404, "not_found", "no account for this id");
    else login = CreateAccount(kind, *id);
    if (!login) return ApiReply::Error(res, 500, "internal", "could not create the account");
    if (login->created) ServerLog::Info("created account " + login->user.id + " (" + kind + " sign-in)");

    ApiReply::Json(res, 200,
                   {{"token", ctx_.auth.IssueAuthToken(login->user.id, login->user.username)},
                    {"refresh_token", NextRefreshToken(login->user.id, Crypto::Hex(Crypto::RandomBytes(16)))},
                    {"created", login->created}});
}

std::string AuthHandlers::NextRefreshToken(const std::string& userId, const std::string& family) {
    std::string token = ctx_.auth.IssueRefreshToken(userId, family);
    ctx_.storage.StoreRefreshToken(Crypto::Hex(Crypto::Sha256(token)), family, userId,
                                   ctx_.auth.RefreshExpiry() * 1000000);
    return token;
}

// Each refresh token works once: its use gives the next one of its chain. A
// spent token coming back means two holders, one of them a thief: the whole
// chain is revoked and that device signs in again.
void AuthHandlers::Refresh(const httplib::Request& req, httplib::Response& res) {
    if (!ctx_.auth.RequireServerKey(req, res)) return;
    auto body = JsonBody::ParseObject(req.body);
    if (!body) return ApiReply::Error(res, 400, "bad_request", "body must be a JSON object");
    auto token = JsonBody::String(*body, "refresh_token");
    auto claims = token ? ctx_.auth.RefreshClaims(*token) : std::nullopt;
    if (!claims) return ApiReply::Error(res, 401, "unauthorized", "refresh token invalid or expired");
    std::string userId = *Validation::NormalizeUserId((*claims)["uid"].get<std::string>());
    const std::string hash = Crypto::Hex(Crypto::Sha256(*token));
    // Tokens from before chains carry no "jti" (nor "fam"): their first use starts a chain.
    const bool legacy = !claims->contains("jti");
    auto fam = claims->find("fam");
    const std::string family =
        fam != claims->end() && fam->is_string() ? fam->get<std::string>() : Crypto::Hex(Crypto::RandomBytes(16));
    const std::string nextToken = ctx_.auth.IssueRefreshToken(userId, family);
    const RefreshToken next{Crypto::Hex(Crypto::Sha256(nextToken)), family, userId, ctx_.auth.RefreshExpiry() * 1000000};
    std::string storedUser;
    RefreshUse use = ctx_.storage.RotateRefreshToken(hash, next, ctx_.clock.NowMicros(), storedUser);
    if (use == RefreshUse::Unknown && legacy) {
        ctx_.storage.StoreRefreshToken(hash, family, userId, (*claims)["exp"].get<int64_t>() * 1000000);
        use = ctx_.storage.RotateRefreshToken(hash, next, ctx_.clock.NowMicros(), storedUser);
    }
    if (use == RefreshUse::Reused)
        ServerLog::Warning("refresh token used twice: chain revoked for user " + storedUser);
    if (use != RefreshUse::Ok) return ApiReply::Error(res, 401, "unauthorized", "refresh token invalid or expired");
    auto user = ctx_.storage.GetUser(userId);
    if (!user) return ApiReply::Error(res, 401, "unauthorized", "the account no longer exists");
    ApiReply::Json(res, 200,
                   {{"token", ctx_.auth.IssueAuthToken(user->id, user->username)},
                    {"refresh_token", nextToken}});
}

}  // namespace server

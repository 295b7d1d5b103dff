#include "server/src/AccountHandlers.h"

#include "server/src/ApiReply.h"
#include "server/src/JsonBody.h"
#include "server/src/Validation.h"

namespace server {

void AccountHandlers::Register(httplib::Server& http) {
    http.Get("/v1/account", [this](const auto& req, auto& res) { GetAccount(req, res); });
    http.Put("/v1/account", [this](const auto& req, auto& res) { UpdateAccount(req, res); });
    http.Get("/v1/users", [this](const auto& req, auto& res) { GetUsers(req, res); });
}

nlohmann::json AccountHandlers::UserJson(const UserRecord& u) {
    return {{"id", u.id},
            {"username", u.username},
            {"display_name", u.displayName},
            {"avatar_url", u.avatarUrl},
            {"location", u.location},
            {"create_time", ApiReply::IsoTime(u.createTimeUs)}};
}

void AccountHandlers::GetAccount(const httplib::Request& req, httplib::Response& res) {
    auto session = ctx_.auth.RequireSession(req, res);
    if (!session) return;
    auto user = ctx_.storage.GetUser(session->userId);
    if (!user) return ApiReply::Error(res, 404, "not_found", "the account no longer exists");
    ApiReply::Json(res, 200, {{"user", UserJson(*user)}});
}

void AccountHandlers::UpdateAccount(const httplib::Request& req, httplib::Response& res) {
    auto session = ctx_.auth.RequireSession(req, res);
    if (!session) return;
    auto body = JsonBody::ParseObject(req.body);
    if (!body) return ApiReply::Error(res, 400, "bad_request", "body must be a JSON object");

    UserUpdate update;
    struct Field {
        const char* key;
        std::optional<std::string>* target;
        size_t maxChars;
    };
    for (const Field& f : {Field{"display_name", &update.displayName, kMaxDisplayName},
                           Field{"avatar_url", &update.avatarUrl, kMaxAvatarUrl},
                           Field{"location", &update.location, kMaxLocation}}) {
        if (!body->contains(f.key)) continue;
        auto value = JsonBody::String(*body, f.key);
        if (!value || !Validation::IsText(*value, f.maxChars))
            return ApiReply::Error(res, 400, "bad_request",
                                   std::string(f.key) + " must be a text of at most " + std::to_string(f.maxChars) +
                                       " characters without control characters");
        *f.target = *value;
    }

    auto current = ctx_.storage.GetUser(session->userId);
    if (!current) return ApiReply::Error(res, 404, "not_found", "the account no longer exists");
    if (body->contains("username")) {
        auto name = JsonBody::String(*body, "username");
        if (!name || !Validation::IsUsername(*name))
            return ApiReply::Error(res, 400, "bad_request",
                                   "username must be 1 to 32 letters, digits, '_', '.' or '-'");
        // Sending the current name again (the game does) is not a change.
        if (*name != current->username) {
            if (!Validation::IsSingleScript(*name))
                return ApiReply::Error(res, 400, "bad_request",
                                       "username must not mix scripts or hold look-alike characters");
            if (!ctx_.limiter.Allow("username|" + ctx_.auth.ClientAddress(req), ctx_.settings.usernameChangeLimit))
                return ApiReply::Error(res, 429, "rate_limited", "too many user name changes; try again later");
            update.username = *name;
            update.usernameKey = Validation::UsernameKey(*name);
        }
    }

    switch (ctx_.storage.UpdateUser(session->userId, update, ctx_.clock.NowMicros())) {
        case UpdateResult::Ok: return ApiReply::Json(res, 200, nlohmann::json::object());
        case UpdateResult::NotFound: return ApiReply::Error(res, 404, "not_found", "the account no longer exists");
        case UpdateResult::UsernameTaken: return ApiReply::Error(res, 409, "conflict", "user name taken");
    }
}

void AccountHandlers::GetUsers(const httplib::Request& req, httplib::Response& res) {
    if (!ctx_.auth.RequireSession(req, res)) return;
    size_t idCount = req.get_param_value_count("ids");
    size_t nameCount = req.get_param_value_count("usernames");
    if (idCount > kMaxLookups || nameCount > kMaxLookups)
        return ApiReply::Error(res, 400, "bad_request", "at most 100 ids and 100 user names per call");
    std::vector<std::string> ids, keys;
    for (size_t i = 0; i < idCount; ++i) {
        auto id = Validation::NormalizeUserId(req.get_param_value("ids", i));
        if (!id) return ApiReply::Error(res, 400, "bad_request", "ids must be user ids");
        ids.push_back(*id);
    }
    for (size_t i = 0; i < nameCount; ++i) {
        std::string name = req.get_param_value("usernames", i);
        if (!Validation::IsUsername(name)) return ApiReply::Error(res, 400, "bad_request", "invalid user name");
        keys.push_back(Validation::UsernameKey(name));
    }
    nlohmann::json users = nlohmann::json::array();
    for (const auto& user : ctx_.storage.GetUsers(ids, keys)) users.push_back(UserJson(user));
    ApiReply::Json(res, 200, {{"users", users}});
}

}  // namespace server

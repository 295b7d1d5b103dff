#include "platform/services/BackendAnswers.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::json;

Json Parse(std::string_view body) { return Json::parse(body, nullptr, false); }

std::string Text(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    return {};
}

// A text that the server might also send as a number (scores, ranks).
std::string DecimalText(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer() || it->is_number_unsigned()) return it->dump();
    return {};
}

BackendUser ReadUser(const Json& user) {
    BackendUser out;
    out.id = Text(user, "id");
    out.username = Text(user, "username");
    out.displayName = Text(user, "display_name");
    out.avatarUrl = Text(user, "avatar_url");
    out.location = Text(user, "location");
    out.createTime = Text(user, "create_time");
    return out;
}

}  // namespace

BackendError BackendAnswers::ParseError(int32_t status, std::string_view body) {
    BackendError error;
    error.status = status;
    auto json = Parse(body);
    if (json.is_object()) {
        auto it = json.find("error");
        if (it != json.end() && it->is_object()) {
            error.code = Text(*it, "code");
            error.message = Text(*it, "message");
        }
    }
    if (error.message.empty()) error.message = "HTTP " + std::to_string(status);
    return error;
}

std::optional<Session> BackendAnswers::ParseSession(std::string_view body) {
    auto json = Parse(body);
    if (!json.is_object()) return std::nullopt;
    auto session = Session::Restore(Text(json, "token"), Text(json, "refresh_token"));
    if (!session) return std::nullopt;
    auto created = json.find("created");
    session->created = created != json.end() && created->is_boolean() && created->get<bool>();
    return session;
}

std::optional<BackendAccount> BackendAnswers::ParseAccount(std::string_view body) {
    auto json = Parse(body);
    if (!json.is_object()) return std::nullopt;
    auto user = json.find("user");
    if (user == json.end() || !user->is_object()) return std::nullopt;
    BackendAccount account{ReadUser(*user)};
    if (account.user.id.empty()) return std::nullopt;
    return account;
}

std::optional<std::vector<BackendUser>> BackendAnswers::ParseUsers(std::string_view body) {
    auto json = Parse(body);
    if (!json.is_object()) return std::nullopt;
    std::vector<BackendUser> users;
    auto list = json.find("users");
    if (list == json.end() || list->is_null()) return users;
    if (!list->is_array()) return std::nullopt;
    for (const auto& user : *list) {
        if (!user.is_object()) return std::nullopt;
        users.push_back(ReadUser(user));
    }
    return users;
}

std::optional<LeaderboardRecordList> BackendAnswers::ParseRecordList(std::string_view body) {
    auto json = Parse(body);
    if (!json.is_object()) return std::nullopt;
    LeaderboardRecordList list;
    list.nextCursor = Text(json, "next_cursor");
    auto records = json.find("records");
    if (records == json.end() || records->is_null()) return list;
    if (!records->is_array()) return std::nullopt;
    for (const auto& record : *records) {
        if (!record.is_object()) return std::nullopt;
        LeaderboardRecord row;
        row.leaderboardId = Text(record, "leaderboard_id");
        row.ownerId = Text(record, "owner_id");
        row.username = Text(record, "username");
        row.score = DecimalText(record, "score");
        row.rank = DecimalText(record, "rank");
        auto metadata = record.find("metadata");
        if (metadata != record.end()) {
            if (metadata->is_string()) row.metadata = metadata->get<std::string>();
            else if (metadata->is_object()) row.metadata = metadata->dump();
        }
        row.updateTime = Text(record, "update_time");
        list.records.push_back(std::move(row));
    }
    return list;
}

std::optional<std::map<std::string, std::string>> BackendAnswers::ParseConfigValues(std::string_view body) {
    auto json = Parse(body);
    if (!json.is_object()) return std::nullopt;
    auto values = json.find("values");
    if (values == json.end() || !values->is_object()) return std::nullopt;
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : values->items()) {
        if (value.is_string()) out[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean()) out[key] = value.dump();
    }
    return out;
}

std::string BackendAnswers::AccountUpdateBody(const AccountUpdate& update) {
    Json body = Json::object();
    if (update.username) body["username"] = *update.username;
    if (update.displayName) body["display_name"] = *update.displayName;
    if (update.avatarUrl) body["avatar_url"] = *update.avatarUrl;
    if (update.location) body["location"] = *update.location;
    // Invalid UTF-8 becomes U+FFFD rather than an exception.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform

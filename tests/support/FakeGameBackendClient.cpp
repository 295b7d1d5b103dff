#include "tests/support/FakeGameBackendClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/crypto/Base64.h"

namespace platform {
namespace {

std::string Base64Url(const std::string& text) {
    std::string out = Base64::Encode(std::string_view(text));
    for (char& c : out) c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!out.empty() && out.back() == '=') out.pop_back();
    return out;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

const BackendError kUnauthorized{401, "unauthorized", "invalid session"};

}  // namespace

std::string FakeGameBackendClient::MakeToken(const std::string& uid, const std::string& userName, int64_t exp,
                                             const std::string& type) {
    nlohmann::json claims = {{"uid", uid}, {"exp", exp}};
    if (!userName.empty()) claims["usn"] = userName;
    if (!type.empty()) claims["typ"] = type;
    static int nonce = 0;
    claims["iat"] = exp - 1000 + (++nonce % 1000);
    return Base64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + Base64Url(claims.dump()) + ".fake";
}

template <typename T>
void FakeGameBackendClient::Answer(const std::string& operation, Callback<T> done,
                                   std::function<BackendResult<T>()> work) {
    calls.push_back(operation);
    deferred_.push_back([this, operation, done = std::move(done), work = std::move(work)] {
        auto failure = failures.find(operation);
        BackendResult<T> result =
            failure != failures.end() ? BackendResult<T>::Failure(failure->second) : work();
        if (done) done(result);
    });
}

void FakeGameBackendClient::Poll() {
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& step : deferred) step();
}

Session FakeGameBackendClient::Issue(const std::string& uid, bool created) {
    const auto& user = users_.at(uid);
    const std::string auth = MakeToken(uid, user.username, now + authLifetime);
    const std::string refresh = MakeToken(uid, "", now + refreshLifetime, "refresh");
    issuedAuth_.insert(auth);
    issuedRefresh_.insert(refresh);
    Session session = Session::Restore(auth, refresh).value();
    session.created = created;
    return session;
}

std::string FakeGameBackendClient::Caller(const Session& session) const {
    if (!issuedAuth_.count(session.authToken) || session.IsExpired(now)) return {};
    return session.userId;
}

std::string FakeGameBackendClient::UserIdOfDevice(const std::string& deviceId) const {
    auto it = accounts_.find("device:" + deviceId);
    return it == accounts_.end() ? std::string() : it->second;
}

void FakeGameBackendClient::SignIn(const std::string& kind, const std::string& id, bool create,
                                   Callback<Session> done) {
    const std::string operation = kind == "device" ? "AuthenticateDevice" : "AuthenticateCustom";
    Answer<Session>(operation, std::move(done), [this, kind, id, create]() -> BackendResult<Session> {
        const bool valid = id.size() >= 10 && id.size() <= 128 &&
                           std::all_of(id.begin(), id.end(), [](unsigned char c) {
                               return std::isalnum(c) || c == '-' || c == '_';
                           });
        if (!valid) return BackendResult<Session>::Failure({400, "invalid_argument", "bad id"});
        const std::string key = kind + ":" + id;
        auto it = accounts_.find(key);
        if (it == accounts_.end() && !create)
            return BackendResult<Session>::Failure({404, "not_found", "unknown device"});
        const bool created = it == accounts_.end();
        if (created) {
            const std::string uid = "00000000-0000-4000-8000-" + std::to_string(100000000000 + ++serial_);
            accounts_[key] = uid;
            users_[uid] = {uid, "user" + std::to_string(serial_), "", "", "", "2026-01-01T00:00:00Z"};
        }
        return BackendResult<Session>::Success(Issue(accounts_[key], created));
    });
}

void FakeGameBackendClient::AuthenticateDevice(const std::string& deviceId, bool create, Callback<Session> done) {
    SignIn("device", deviceId, create, std::move(done));
}

void FakeGameBackendClient::AuthenticateCustom(const std::string& customId, bool create, Callback<Session> done) {
    SignIn("custom", customId, create, std::move(done));
}

void FakeGameBackendClient::RefreshSession(const Session& session, Callback<Session> done) {
    Answer<Session>("RefreshSession", std::move(done), [this, session]() -> BackendResult<Session> {
        if (!issuedRefresh_.count(session.refreshToken) || revoked_.count(session.refreshToken) ||
            session.IsRefreshExpired(now) || !users_.count(session.userId))
            return BackendResult<Session>::Failure({401, "unauthorized", "refresh token invalid or expired"});
        return BackendResult<Session>::Success(Issue(session.userId, false));
    });
}

void FakeGameBackendClient::GetAccount(const Session& session, Callback<BackendAccount> done) {
    Answer<BackendAccount>("GetAccount", std::move(done), [this, session]() -> BackendResult<BackendAccount> {
        const std::string uid = Caller(session);
        if (uid.empty()) return BackendResult<BackendAccount>::Failure(kUnauthorized);
        return BackendResult<BackendAccount>::Success({users_.at(uid)});
    });
}

void FakeGameBackendClient::UpdateAccount(const Session& session, const AccountUpdate& update,
                                          Callback<BackendNothing> done) {
    Answer<BackendNothing>("UpdateAccount", std::move(done), [this, session, update]() -> BackendResult<BackendNothing> {
        const std::string uid = Caller(session);
        if (uid.empty()) return BackendResult<BackendNothing>::Failure(kUnauthorized);
        if (update.username) {
            if (update.username->empty() || update.username->size() > 32)
                return BackendResult<BackendNothing>::Failure({400, "invalid_argument", "bad user name"});
            for (const auto& [id, user] : users_)
                if (id != uid && Lower(user.username) == Lower(*update.username))
                    return BackendResult<BackendNothing>::Failure({409, "already_exists", "user name taken"});
        }
        auto& user = users_.at(uid);
        if (update.username) user.username = *update.username;
        if (update.displayName) user.displayName = *update.displayName;
        if (update.avatarUrl) user.avatarUrl = *update.avatarUrl;
        if (update.location) user.location = *update.location;
        return BackendResult<BackendNothing>::Success({});
    });
}

void FakeGameBackendClient::GetUsers(const Session& session, const std::vector<std::string>& ids,
                                     const std::vector<std::string>& usernames,
                                     Callback<std::vector<BackendUser>> done) {
    Answer<std::vector<BackendUser>>(
        "GetUsers", std::move(done), [this, session, ids, usernames]() -> BackendResult<std::vector<BackendUser>> {
            if (Caller(session).empty()) return BackendResult<std::vector<BackendUser>>::Failure(kUnauthorized);
            std::vector<BackendUser> found;
            for (const auto& [id, user] : users_) {
                const bool byId = std::find(ids.begin(), ids.end(), id) != ids.end();
                // clang 14 (the browser build's) cannot capture a structured binding.
                const std::string& name = user.username;
                const bool byName = std::any_of(usernames.begin(), usernames.end(),
                                                [&](const std::string& n) { return Lower(n) == Lower(name); });
                if (byId || byName) found.push_back(user);
            }
            return BackendResult<std::vector<BackendUser>>::Success(found);
        });
}

void FakeGameBackendClient::Rpc(const Session& session, const std::string& id, const std::string& payload,
                                Callback<std::string> done) {
    Answer<std::string>("Rpc", std::move(done), [this, session, id, payload]() -> BackendResult<std::string> {
        if (Caller(session).empty()) return BackendResult<std::string>::Failure(kUnauthorized);
        if (!rpcHandler) return BackendResult<std::string>::Failure({404, "not_found", "unknown rpc"});
        return rpcHandler(id, payload);
    });
}

void FakeGameBackendClient::ListLeaderboardRecords(const Session& session, const std::string& leaderboardId,
                                                   int32_t limit, const std::string& cursor,
                                                   Callback<LeaderboardRecordList> done) {
    Answer<LeaderboardRecordList>(
        "ListLeaderboardRecords", std::move(done),
        [this, session, leaderboardId, limit, cursor]() -> BackendResult<LeaderboardRecordList> {
            if (Caller(session).empty()) return BackendResult<LeaderboardRecordList>::Failure(kUnauthorized);
            if (limit < 1 || limit > 100)
                return BackendResult<LeaderboardRecordList>::Failure({400, "invalid_argument", "bad limit"});
            const auto& rows = boards[leaderboardId];
            const std::size_t start = std::strtoul(cursor.c_str(), nullptr, 10);
            LeaderboardRecordList list;
            for (std::size_t i = start; i < rows.size() && list.records.size() < static_cast<std::size_t>(limit); ++i)
                list.records.push_back(rows[i]);
            if (start + list.records.size() < rows.size()) list.nextCursor = std::to_string(start + list.records.size());
            return BackendResult<LeaderboardRecordList>::Success(list);
        });
}

void FakeGameBackendClient::ListLeaderboardRecordsAroundOwner(const Session& session,
                                                              const std::string& leaderboardId,
                                                              const std::string& ownerId, int32_t limit,
                                                              Callback<LeaderboardRecordList> done) {
    Answer<LeaderboardRecordList>(
        "ListLeaderboardRecordsAroundOwner", std::move(done),
        [this, session, leaderboardId, ownerId, limit]() -> BackendResult<LeaderboardRecordList> {
            if (Caller(session).empty()) return BackendResult<LeaderboardRecordList>::Failure(kUnauthorized);
            const auto& rows = boards[leaderboardId];
            auto owner = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.ownerId == ownerId; });
            LeaderboardRecordList list;
            if (owner == rows.end()) return BackendResult<LeaderboardRecordList>::Success(list);
            const auto at = static_cast<std::size_t>(owner - rows.begin());
            const std::size_t first = at >= static_cast<std::size_t>(limit / 2) ? at - limit / 2 : 0;
            for (std::size_t i = first; i < rows.size() && list.records.size() < static_cast<std::size_t>(limit); ++i)
                list.records.push_back(rows[i]);
            return BackendResult<LeaderboardRecordList>::Success(list);
        });
}

}  // namespace platform

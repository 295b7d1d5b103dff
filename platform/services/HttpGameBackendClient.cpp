/*
 * Turns each game backend operation into an HTTP request and its answer into a typed result.
 * Operations on a session go through WithSession(), which picks or renews the token, then
 * Request(), which adds the parsing, then Call(), which sends and sorts success from failure.
 * Sign-in and refresh skip the first step and use the server key. Answers arrive through
 * callbacks, so Poll() has to be called regularly. The open request ids, the deferred answers and
 * the callers waiting for a refresh are shared state with no lock here.
 */
#include "platform/services/HttpGameBackendClient.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>
#include <random>
#include <memory>

#include "platform/Log.h"
#include "platform/net/HttpAuth.h"
#include "platform/net/UrlQuery.h"
#include "platform/services/BackendAnswers.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Invalid UTF-8, for example in a custom id, is replaced in the output; by default dump() would
// throw on it.
std::string JsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The path without its query, for log lines (queries carry user names).
std::string LogPath(const std::string& path) { return path.substr(0, path.find('?')); }

// 128 random bits in hex.
std::string NewIdempotencyKey() {
    // One generator per thread, so no lock is needed. Its 64-bit seed joins two 32-bit draws, the
    // second shifted into the upper half.
    static thread_local std::mt19937_64 random{std::random_device{}() ^
                                               (uint64_t(std::random_device{}()) << 32)};
    // Two numbers of 16 hex digits each, zero-padded, plus the terminating null make 33
    // characters.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

// The id is encoded as a path segment, so a slash or question mark in it cannot change the route.
std::string LeaderboardPath(const std::string& leaderboardId) {
    return "/v1/leaderboards/" + UrlQuery::EncodePathSegment(leaderboardId) + "/records";
}

}  // namespace

HttpGameBackendClient::HttpGameBackendClient(HttpClient& http, BackendAddress address)
    : HttpGameBackendClient(http, std::move(address), Options{}) {}

HttpGameBackendClient::HttpGameBackendClient(HttpClient& http, BackendAddress address, Options options)
    : http_(http), address_(std::move(address)), options_(std::move(options)) {}

HttpGameBackendClient::~HttpGameBackendClient() {
    // Answers after this point would reach a gone client.
    for (auto id : inFlight_) http_.Cancel(id);
}

// Unix seconds; WithSession() compares them with the session's expiry times, so a clock given in
// the options must use the same unit.
int64_t HttpGameBackendClient::Now() const {
    return options_.clock ? options_.clock() : static_cast<int64_t>(std::time(nullptr));
}

void HttpGameBackendClient::Poll() {
    http_.Poll();
    // The list is moved out before it is walked, because an answer may start a call that defers
    // another one. That one then waits for the next Poll(). clear() gives the moved-from vector a
    // known empty state.
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& answer : deferred) answer();
}

// Sends one request and ends in onSuccess for a status from 200 to 299, or in onFailure for
// anything else. Both are called without a check, so neither may be empty. Failures are logged
// here, so callers need not log them again.
void HttpGameBackendClient::Call(const std::string& method, const std::string& path, const std::string& body,
                                 Auth auth, const std::string& token, Answer onSuccess, Failure onFailure,
                                 const std::string& idempotencyKey) {
    const std::string base = address_.BaseUrl();
    if (base.empty()) {
        Log::Error("Backend: " + method + " " + LogPath(path) + " not sent: no valid server address");
        // Failing through the deferred list keeps the callback out of the caller's stack, as with
        // a sent request. Status 0 says that there was no HTTP answer.
        deferred_.push_back([onFailure] { onFailure({0, "no_address", "no valid server address"}); });
        return;
    }
    HttpRequest request;
    request.method = method;
    request.url = base + path;
    request.body = body;
    request.connectTimeoutSeconds = options_.connectTimeoutSeconds;
    request.totalTimeoutSeconds = options_.totalTimeoutSeconds;
    request.headers.emplace_back("Accept", "application/json");
    if (method != "GET") request.headers.emplace_back("Content-Type", "application/json");
    request.headers.push_back(auth == Auth::ServerKey ? HttpAuth::Basic(address_.serverKey, "")
                                                      : HttpAuth::Bearer(token));
    if (!idempotencyKey.empty()) request.headers.emplace_back("Idempotency-Key", idempotencyKey);

    // The callback must remove its own id, but the id is known only when Send() returns. The
    // shared slot is filled then and read when the answer comes.
    auto id = std::make_shared<HttpClient::RequestId>(0);
    const std::string what = method + " " + LogPath(path);
    *id = http_.Send(request, [this, id, what, onSuccess = std::move(onSuccess),
                               onFailure = std::move(onFailure)](const HttpResponse& response) {
        // Removed before the callbacks run, so that the set holds open requests only.
        inFlight_.erase(*id);
        BackendError error;
        if (!response.error.empty()) {
            // A transport failure also has status 0; the code tells a timeout from other network
            // trouble.
            error = {0, response.timedOut ? "timeout" : "network", response.error};
        } else if (response.status < 200 || response.status >= 300) {
            error = BackendAnswers::ParseError(response.status, response.body);
        } else {
            onSuccess(response);
            return;
        }
        Log::Error("Backend: " + what + " failed: " + error.ToString());
        onFailure(error);
    });
    inFlight_.insert(*id);
}

// Adds a typed result to Call(): the parser returns nullopt for an answer it cannot read, and that
// becomes a failure even though the status was 2xx. done is copied into both callbacks, as either
// one may be the one that runs. The definition can stay in this source file because the private
// template is used only here.
template <typename T>
void HttpGameBackendClient::Request(const std::string& method, const std::string& path, const std::string& body,
                                    Auth auth, const std::string& token, Parser<T> parse, Callback<T> done,
                                    const std::string& idempotencyKey) {
    const std::string what = method + " " + LogPath(path);
    Call(
        method, path, body, auth, token,
        [what, parse = std::move(parse), done](const HttpResponse& response) {
            std::optional<T> value = parse(response);
            if (!value) {
                // The real status is kept, so a 200 with an unreadable body reports 200 with
                // "bad_answer", unlike the status 0 of a network failure.
                BackendError error{response.status, "bad_answer", "answer not understood"};
                Log::Error("Backend: " + what + " failed: " + error.ToString());
                done(BackendResult<T>::Failure(error));
                return;
            }
            done(BackendResult<T>::Success(std::move(*value)));
        },
        [done](const BackendError& error) { done(BackendResult<T>::Failure(error)); }, idempotencyKey);
}

void HttpGameBackendClient::Authenticate(const std::string& kind, const std::string& id, bool create,
                                         Callback<Session> done) {
    // For kind "device" and create true the path is "/v1/auth/device?create=true". kind is
    // inserted unencoded, so it must be a plain word such as the two passed below.
    const std::string path = "/v1/auth/" + kind + "?create=" + (create ? "true" : "false");
    Request<Session>("POST", path, JsonText(Json{{"id", id}}), Auth::ServerKey, "",
                     [](const HttpResponse& r) { return BackendAnswers::ParseSession(r.body); }, std::move(done));
}

void HttpGameBackendClient::AuthenticateDevice(const std::string& deviceId, bool create, Callback<Session> done) {
    Authenticate("device", deviceId, create, std::move(done));
}

void HttpGameBackendClient::AuthenticateCustom(const std::string& customId, bool create, Callback<Session> done) {
    Authenticate("custom", customId, create, std::move(done));
}

// Joins refreshes of the same token into one request. The first caller makes the list one long and
// sends; a second finds two entries and returns, and both get the same result. This matters when
// several calls find the session near expiry at once.
void HttpGameBackendClient::Refresh(const std::string& refreshToken, Callback<Session> done) {
    auto& waiting = renewing_[refreshToken];
    waiting.push_back(std::move(done));
    if (waiting.size() > 1) return;  // one refresh answers them all
    Request<Session>(
        "POST", "/v1/auth/refresh", JsonText(Json{{"refresh_token", refreshToken}}), Auth::ServerKey, "",
        [refreshToken](const HttpResponse& r) -> std::optional<Session> {
            // If the answer brings no new refresh token, the one just used is put back.
            // WithSession() does not renew a session whose refresh token is empty, so the renewed
            // session would otherwise be the last.
            auto session = BackendAnswers::ParseSession(r.body);
            if (session && session->refreshToken.empty())  // the old refresh token stays valid
                session = Session::Restore(session->authToken, refreshToken);
            return session;
        },
        [this, refreshToken](const BackendResult<Session>& result) {
            // The entry leaves the map before the callbacks run. A callback that refreshes the
            // same token again then starts a new request instead of joining a list that is already
            // being answered.
            auto node = renewing_.extract(refreshToken);
            if (node.empty()) return;
            for (auto& callback : node.mapped()) callback(result);
        });
}

void HttpGameBackendClient::RefreshSession(const Session& session, Callback<Session> done) {
    Refresh(session.refreshToken, std::move(done));
}

// Runs call at once with the present token, or after a refresh if the session is about to expire.
// A session without a usable refresh token is not renewed; its token is sent as it is and the
// server decides.
void HttpGameBackendClient::WithSession(const Session& session, std::function<void(const std::string&)> call,
                                        Failure onFailure) {
    const int64_t now = Now();
    // With 60 seconds ahead and now at 1000, a session that ends at 1050 is tested against 1060
    // and renewed. The refresh token is tested against now itself.
    const bool renew = options_.autoRenewSession && session.IsExpired(now + options_.renewAheadSeconds) &&
                       !session.refreshToken.empty() && !session.IsRefreshExpired(now);
    if (!renew) {
        call(session.authToken);
        return;
    }
    // The session is captured by value, because the caller's reference may be gone when the
    // refresh is answered.
    Refresh(session.refreshToken, [this, session, call = std::move(call),
                                   onFailure = std::move(onFailure)](const BackendResult<Session>& result) {
        if (result.ok) {
            // The handler gets the new session before the waiting call goes out. When several
            // calls shared one refresh, it runs once for each of them; a refresh asked for through
            // RefreshSession() is reported only to its own callback.
            if (renewed_) renewed_(result.value);
            call(result.value.authToken);
        } else if (!session.IsExpired(Now())) {
            // The time is read again, since the old token may have run out while the refresh was
            // under way.
            call(session.authToken);  // renewal was early; the old token still works
        } else {
            onFailure(result.error);
        }
    });
}

void HttpGameBackendClient::GetAccount(const Session& session, Callback<BackendAccount> done) {
    WithSession(
        session,
        [this, done](const std::string& token) {
            Request<BackendAccount>("GET", "/v1/account", "", Auth::Token, token,
                                    [](const HttpResponse& r) { return BackendAnswers::ParseAccount(r.body); }, done);
        },
        [done](const BackendError& e) { done(BackendResult<BackendAccount>::Failure(e)); });
}

void HttpGameBackendClient::UpdateAccount(const Session& session, const AccountUpdate& update,
                                          Callback<BackendNothing> done) {
    // Built now and captured as text, because update is a reference and the request may go out
    // only after a refresh.
    const std::string body = BackendAnswers::AccountUpdateBody(update);
    WithSession(
        session,
        [this, body, done](const std::string& token) {
            // Any 2xx answer counts as success; its body is not looked at.
            Request<BackendNothing>("PUT", "/v1/account", body, Auth::Token, token,
                                    [](const HttpResponse&) { return std::optional<BackendNothing>(BackendNothing{}); },
                                    done);
        },
        [done](const BackendError& e) { done(BackendResult<BackendNothing>::Failure(e)); });
}

void HttpGameBackendClient::GetUsers(const Session& session, const std::vector<std::string>& ids,
                                     const std::vector<std::string>& usernames,
                                     Callback<std::vector<BackendUser>> done) {
    // Each value gets its own pair, so ids a and b go in as two "ids" entries and not as one
    // joined value.
    UrlQuery::Params params;
    for (const auto& id : ids) params.emplace_back("ids", id);
    for (const auto& name : usernames) params.emplace_back("usernames", name);
    const std::string path = UrlQuery::Append("/v1/users", params);
    WithSession(
        session,
        [this, path, done](const std::string& token) {
            Request<std::vector<BackendUser>>("GET", path, "", Auth::Token, token,
                                              [](const HttpResponse& r) { return BackendAnswers::ParseUsers(r.body); },
                                              done);
        },
        [done](const BackendError& e) { done(BackendResult<std::vector<BackendUser>>::Failure(e)); });
}

void HttpGameBackendClient::Rpc(const Session& session, const std::string& id, const std::string& payload,
                                Callback<std::string> done) {
    const std::string path = "/v1/rpc/" + UrlQuery::EncodePathSegment(id);
    // One key per call, kept if the call is sent again, so the server counts
    // a submission whose answer was lost only once.
    const std::string key = NewIdempotencyKey();
    WithSession(
        session,
        [this, path, payload, done, key](const std::string& token) {
            // The payload is sent unchanged and the answer body comes back raw, so reading it,
            // even when it is empty, is left to the caller.
            Request<std::string>(
                "POST", path, payload, Auth::Token, token,
                [](const HttpResponse& r) { return std::optional<std::string>(r.body); }, done, key);
        },
        [done](const BackendError& e) { done(BackendResult<std::string>::Failure(e)); });
}

// The path must be complete, with its query, since it is captured as it is and used once a token
// is ready.
void HttpGameBackendClient::GetRecordList(const Session& session, const std::string& path,
                                          Callback<LeaderboardRecordList> done) {
    WithSession(
        session,
        [this, path, done](const std::string& token) {
            Request<LeaderboardRecordList>(
                "GET", path, "", Auth::Token, token,
                [](const HttpResponse& r) { return BackendAnswers::ParseRecordList(r.body); }, done);
        },
        [done](const BackendError& e) { done(BackendResult<LeaderboardRecordList>::Failure(e)); });
}

void HttpGameBackendClient::ListLeaderboardRecords(const Session& session, const std::string& leaderboardId,
                                                   int32_t limit, const std::string& cursor,
                                                   Callback<LeaderboardRecordList> done) {
    UrlQuery::Params params{{"limit", std::to_string(limit)}};
    // An empty cursor is left out of the query, which asks for the list without a starting point.
    if (!cursor.empty()) params.emplace_back("cursor", cursor);
    const std::string path = UrlQuery::Append(LeaderboardPath(leaderboardId), params);
    GetRecordList(session, path, std::move(done));
}

void HttpGameBackendClient::ListLeaderboardRecordsAroundOwner(const Session& session,
                                                              const std::string& leaderboardId,
                                                              const std::string& ownerId, int32_t limit,
                                                              Callback<LeaderboardRecordList> done) {
    // For board "weekly", owner "u1" and limit 10 the path is
    // "/v1/leaderboards/weekly/records/around/u1" with limit=10 as its query.
    const std::string path = UrlQuery::Append(
        LeaderboardPath(leaderboardId) + "/around/" + UrlQuery::EncodePathSegment(ownerId), {{"limit", std::to_string(limit)}});
    GetRecordList(session, path, std::move(done));
}

// Replaces the earlier handler; an empty one turns the reports off, as WithSession() tests it
// before use.
void HttpGameBackendClient::SetSessionRenewedHandler(std::function<void(const Session&)> handler) {
    renewed_ = std::move(handler);
}

}  // namespace platform

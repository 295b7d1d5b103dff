#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/services/BackendAddress.h"
#include "platform/services/GameBackendClient.h"

namespace platform {

// GameBackendClient over HTTP, speaking the backend's JSON API. The server key
// goes as Basic authentication on sign-in and refresh, the session token as
// Bearer on everything else. With automatic renewal on, a call whose session
// expires within `renewAheadSeconds` first refreshes it (one refresh at a time
// per refresh token) and reports the new session to the renewed handler.
// Poll() polls the HttpClient it was given and delivers the answers.
class HttpGameBackendClient : public GameBackendClient {
public:
    struct Options {
        bool autoRenewSession = true;
        int64_t renewAheadSeconds = 60;
        double connectTimeoutSeconds = 10.0;
        double totalTimeoutSeconds = 20.0;
        std::function<int64_t()> clock;  // Unix seconds; the system clock when empty
    };

    HttpGameBackendClient(HttpClient& http, BackendAddress address);
    HttpGameBackendClient(HttpClient& http, BackendAddress address, Options options);
    ~HttpGameBackendClient() override;

    void AuthenticateDevice(const std::string& deviceId, bool create, Callback<Session> done) override;
    void AuthenticateCustom(const std::string& customId, bool create, Callback<Session> done) override;
    void RefreshSession(const Session& session, Callback<Session> done) override;
    void GetAccount(const Session& session, Callback<BackendAccount> done) override;
    void UpdateAccount(const Session& session, const AccountUpdate& update, Callback<BackendNothing> done) override;
    void GetUsers(const Session& session, const std::vector<std::string>& ids,
                  const std::vector<std::string>& usernames, Callback<std::vector<BackendUser>> done) override;
    void Rpc(const Session& session, const std::string& id, const std::string& payload,
             Callback<std::string> done) override;
    void ListLeaderboardRecords(const Session& session, const std::string& leaderboardId, int32_t limit,
                                const std::string& cursor, Callback<LeaderboardRecordList> done) override;
    void ListLeaderboardRecordsAroundOwner(const Session& session, const std::string& leaderboardId,
                                           const std::string& ownerId, int32_t limit,
                                           Callback<LeaderboardRecordList> done) override;
    void SetSessionRenewedHandler(std::function<void(const Session&)> handler) override;
    void Poll() override;

private:
    enum class Auth { ServerKey, Token };
    using Answer = std::function<void(const HttpResponse& response)>;
    using Failure = std::function<void(const BackendError& error)>;
    template <typename T>
    using Parser = std::function<std::optional<T>(const HttpResponse& response)>;

    // `idempotencyKey`, when given, goes out as the Idempotency-Key header.
    void Call(const std::string& method, const std::string& path, const std::string& body, Auth auth,
              const std::string& token, Answer onSuccess, Failure onFailure, const std::string& idempotencyKey = "");
    // Call() with the 2xx answer read by `parse`; an answer it cannot read fails.
    template <typename T>
    void Request(const std::string& method, const std::string& path, const std::string& body, Auth auth,
                 const std::string& token, Parser<T> parse, Callback<T> done, const std::string& idempotencyKey = "");
    // Runs `call` with a usable token: the session's, or a renewed one.
    void WithSession(const Session& session, std::function<void(const std::string& token)> call, Failure onFailure);
    // A board's records at `path` (a list or the page around an owner).
    void GetRecordList(const Session& session, const std::string& path, Callback<LeaderboardRecordList> done);
    void Authenticate(const std::string& kind, const std::string& id, bool create, Callback<Session> done);
    void Refresh(const std::string& refreshToken, Callback<Session> done);
    int64_t Now() const;

    HttpClient& http_;
    BackendAddress address_;
    Options options_;
    std::function<void(const Session&)> renewed_;
    std::map<std::string, std::vector<Callback<Session>>> renewing_;  // by refresh token
    std::unordered_set<HttpClient::RequestId> inFlight_;
    std::vector<std::function<void()>> deferred_;  // answers given without a request
};

}  // namespace platform

#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/services/GameBackendClient.h"

namespace platform {

// An in-memory game backend behind the GameBackendClient interface. Tokens
// are real compact tokens (unsigned) whose claims Session::Restore reads.
// Answers come on Poll(). Set `failures[operation]` to make an operation fail;
// `calls` lists the operations asked for, by name.
class FakeGameBackendClient : public GameBackendClient {
public:
    int64_t now = 1'800'000'000;  // Unix seconds of the fake server
    int64_t authLifetime = 7200;
    int64_t refreshLifetime = 30 * 86400;
    std::map<std::string, BackendError> failures;  // by operation name
    std::vector<std::string> calls;
    std::map<std::string, std::vector<LeaderboardRecord>> boards;  // by leaderboard id, best first
    std::function<BackendResult<std::string>(const std::string& id, const std::string& payload)> rpcHandler;

    // Makes a token the way the server would (without a real signature).
    static std::string MakeToken(const std::string& uid, const std::string& userName, int64_t exp,
                                 const std::string& type = "");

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
    void SetSessionRenewedHandler(std::function<void(const Session&)> handler) override { renewed_ = handler; }
    void Poll() override;

    // The server side, for tests to look at or arrange.
    std::map<std::string, BackendUser>& Users() { return users_; }
    std::string UserIdOfDevice(const std::string& deviceId) const;
    void RevokeRefreshToken(const std::string& token) { revoked_.insert(token); }

private:
    template <typename T>
    void Answer(const std::string& operation, Callback<T> done, std::function<BackendResult<T>()> work);
    // The user of a valid, unexpired auth token, or empty.
    std::string Caller(const Session& session) const;
    void SignIn(const std::string& kind, const std::string& id, bool create, Callback<Session> done);
    Session Issue(const std::string& uid, bool created);

    std::map<std::string, std::string> accounts_;  // "kind:id" -> uid
    std::map<std::string, BackendUser> users_;
    std::set<std::string> issuedAuth_, issuedRefresh_, revoked_;
    std::vector<std::function<void()>> deferred_;
    std::function<void(const Session&)> renewed_;
    int serial_ = 0;
};

}  // namespace platform

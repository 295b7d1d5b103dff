#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/AccountUpdate.h"
#include "platform/services/BackendAccount.h"
#include "platform/services/BackendResult.h"
#include "platform/services/BackendUser.h"
#include "platform/services/LeaderboardRecordList.h"
#include "platform/services/Session.h"

namespace platform {

// The game backend as the game uses it: sign-in, sessions, the own account,
// user look-up, remote procedures and leaderboards. Every call answers once,
// through its callback, on the main loop (never from inside the call).
// Session restore and expiry are on Session itself.
class GameBackendClient {
public:
    template <typename T>
    using Callback = std::function<void(const BackendResult<T>&)>;

    virtual ~GameBackendClient() = default;

    // Signs in by device or custom id, making the account when `create` is set.
    virtual void AuthenticateDevice(const std::string& deviceId, bool create, Callback<Session> done) = 0;
    virtual void AuthenticateCustom(const std::string& customId, bool create, Callback<Session> done) = 0;
    // New tokens for a session whose refresh token is still valid.
    virtual void RefreshSession(const Session& session, Callback<Session> done) = 0;

    virtual void GetAccount(const Session& session, Callback<BackendAccount> done) = 0;
    virtual void UpdateAccount(const Session& session, const AccountUpdate& update,
                               Callback<BackendNothing> done) = 0;
    // The users among `ids` and `usernames` that exist.
    virtual void GetUsers(const Session& session, const std::vector<std::string>& ids,
                          const std::vector<std::string>& usernames, Callback<std::vector<BackendUser>> done) = 0;
    // Calls a remote procedure with a text payload; answers its reply text.
    virtual void Rpc(const Session& session, const std::string& id, const std::string& payload,
                     Callback<std::string> done) = 0;
    // The top of a board, `limit` rows from `cursor` (empty: from the top).
    virtual void ListLeaderboardRecords(const Session& session, const std::string& leaderboardId, int32_t limit,
                                        const std::string& cursor, Callback<LeaderboardRecordList> done) = 0;
    // Rows around one owner, the owner's own included when it has one.
    virtual void ListLeaderboardRecordsAroundOwner(const Session& session, const std::string& leaderboardId,
                                                   const std::string& ownerId, int32_t limit,
                                                   Callback<LeaderboardRecordList> done) = 0;

    // Called with the new session whenever a call renewed an expiring session
    // on its own, so the owner can keep and store it.
    virtual void SetSessionRenewedHandler(std::function<void(const Session&)> handler) = 0;

    // Called once a frame; answers are delivered from here.
    virtual void Poll() = 0;
};

}  // namespace platform

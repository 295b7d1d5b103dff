#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/BackendLeaderboardData.h"
#include "platform/Device.h"
#include "online/LeaderboardData.h"
#include "online/ServerType.h"
#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"
#include "platform/services/BackendAccount.h"
#include "platform/services/BackendAddress.h"
#include "platform/services/BackendResult.h"
#include "platform/services/GameBackendClient.h"
#include "platform/services/Session.h"

namespace Scripts::Service {

// Connects the game to its backend: signs the device in, keeps and renews the
// session across launches, keeps the account up to date, submits scores and
// reads the leaderboards. Every operation answers through its callback on the
// main loop (from Update, never from inside the call); failures log and
// answer a neutral value.
class BackendController : public platform::SingletonBehaviour<BackendController> {
public:
    using SessionCallback = std::function<void(std::optional<platform::Session>)>;
    using ClientFactory = std::function<std::unique_ptr<platform::GameBackendClient>(const platform::BackendAddress&)>;

    static inline const std::string GLOBAL_LIFETIME_LEADERBOARD_NAME = "global_lifetime_leaderboard";
    static inline const std::string GLOBAL_PERIODIC_LEADERBOARD_NAME = "global_periodic_leaderboard";
    static inline const std::string DEVICE_IDENTIFIER_PREF_KEY = "backend.deviceUniqueIdentifier";
    static inline const std::string SUBMIT_SCORE_RPC = "submit_score_rpc";

    // The regional boards of the current language ("..._en").
    static std::string REGIONAL_LIFETIME_LEADERBOARD_NAME_PREFIX();
    static std::string REGIONAL_PERIODIC_LEADERBOARD_NAME_PREFIX();

    // --- server, chosen by serverType (the Local row until start-up)
    std::string Scheme;
    std::string Host;
    int32_t Port = 7350;
    std::string ServerKey;
    std::string SESSION_PREF_KEY;
    std::string SESSION_REFRESH_PREF_KEY;

    std::unique_ptr<platform::GameBackendClient> Client;  // made on each connection attempt
    std::optional<platform::Session> Session;
    platform::BackendAccount Account;
    bool IsConnected = false;
    bool isTesting = false;  // sign in with testId instead of the device (not on Production)
    std::string testId;
    int32_t retryConnectionCount = 0;
    int32_t retryUpdateRegionCount = 0;
    std::string displayName;
    // Why the last UpdateUserData answered false (status 0: no answer or no session).
    platform::BackendError lastUserUpdateError;
    std::vector<std::function<void()>> OnConnectionSuccess;
    std::vector<std::function<void()>> OnConnectionFailed;
    ServerType serverType = ServerType::Local;

    // --- wiring (set by the scene builder or a test before Awake)
    ClientFactory clientFactory;
    std::function<int64_t()> clock;  // Unix seconds for session expiry; the system clock when empty

    BackendController();

    void Connect();
    void RetryConnect();
    void GetSessionAsync(SessionCallback done);
    void AuthenticateAsync(SessionCallback done);
    void OnConnected() {}
    void UpdateRegionInfo();
    // True when no other user holds the name; a failed look-up fails the result.
    void CheckUser(const std::string& newUserName, std::function<void(const platform::BackendResult<bool>&)> done);
    void UpdateUserData(const std::string& newDisplayName, int32_t avatarId, std::function<void(bool)> done);
    // Answers the reply text of the score procedure, empty on failure.
    void SendLeaderboardData(const BackendLeaderboardData& lbData, std::function<void(const std::string&)> done);
    void ReceiveLeaderboardTopLifeTimeData(const std::string& leaderboardName,
                                           std::function<void(std::optional<std::vector<LeaderboardData>>)> done);
    void GetUserRank(const std::string& leaderboardName, std::function<void(std::optional<LeaderboardData>)> done);

    void Update() override;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void ApplyServerSettings(ServerType type);
    // Asks the connectivity checker and connects when the internet is there.
    void CheckAndConnect();
    // The device's network went away (operations say "no internet" at once)
    // or came back (a fresh check, then a connection as at start).
    void OnReachabilityChanged(platform::NetworkReachability now);
    platform::Routine RetryAfter(float seconds);
    // GetSessionAsync into Session, then `next` with it and the current
    // client; `failed` (after the log line) when there is neither.
    void WithSession(std::function<void(const platform::Session&, platform::GameBackendClient&)> next,
                     std::function<void()> failed);
    // Runs `step` from the next Update.
    void Defer(std::function<void()> step);
    // The current client, or nothing (after logging `what` failed) when no
    // connection attempt made one yet.
    platform::GameBackendClient* ClientFor(const std::string& what);
    void StoreTokens(const platform::Session& session);
    std::string DeviceIdentifier();
    bool IsDevelopment() const { return serverType != ServerType::Production; }
    int64_t Now() const;

    // Clients of earlier attempts stay until the run ends: their answers may
    // still be on the way, and an attempt can start from inside an answer.
    std::vector<std::unique_ptr<platform::GameBackendClient>> retiredClients_;
    std::vector<std::function<void()>> deferred_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // watched by callbacks held elsewhere
    bool checking_ = false;
    platform::Device* device_ = nullptr;  // the device whose notices this hears
    int reachabilityListener_ = 0;
};

}  // namespace Scripts::Service

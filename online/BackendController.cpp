#include "online/BackendController.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <random>

#include "core/Languages.h"
#include "online/InternetConnectionChecker.h"
#include "online/LeaderboardMetaData.h"
#include "online/ServerSettings.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"

namespace Scripts::Service {
namespace {

using platform::BackendResult;
using platform::Log;
using platform::PreferenceStore;

void LogError(const std::string& message) { Log::Error("Error: " + message); }

bool ParseInt32(const std::string& text, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// A random identifier in the 8-4-4-4-12 form (version 4).
std::string RandomIdentifier() {
    std::random_device device;
    unsigned char bytes[16];
    for (auto& b : bytes) b = static_cast<unsigned char>(device() & 0xff);
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string out;
    char hex[3];
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        out += hex;
    }
    return out;
}

}  // namespace

std::string BackendController::REGIONAL_LIFETIME_LEADERBOARD_NAME_PREFIX() {
    return "regional_lifetime_leaderboard_" + Util::Languages::Current();
}

std::string BackendController::REGIONAL_PERIODIC_LEADERBOARD_NAME_PREFIX() {
    return "regional_periodic_leaderboard_" + Util::Languages::Current();
}

BackendController::BackendController() {
    ApplyServerSettings(ServerType::Local);
    OnConnectionSuccess.push_back([] { Log::Info(">> Connection Success"); });
    OnConnectionFailed.push_back([] { Log::Info(">> Connection Failed"); });
}

void BackendController::ApplyServerSettings(ServerType type) {
    const ServerSettings server = ServerSettings::Read(platform::Settings::Current(), type);
    Scheme = server.scheme;
    Host = server.host;
    Port = server.port;
    ServerKey = server.serverKey;
    SESSION_PREF_KEY = server.sessionPrefKey;
    SESSION_REFRESH_PREF_KEY = server.sessionRefreshPrefKey;
}

void BackendController::OnAwake() {
    ApplyServerSettings(serverType);
    OnConnectionSuccess.push_back([this] { OnConnected(); });
    OnConnectionSuccess.push_back([this] { UpdateRegionInfo(); });
    OnConnectionFailed.push_back([this] { RetryConnect(); });
    IsConnected = false;

    if (!InternetConnectionChecker::instance) {
        Log::Error("Backend: no connectivity checker in the scene; staying offline");
        return;
    }
    CheckAndConnect();
    device_ = &platform::Device::Current();
    std::weak_ptr<int> alive = alive_;
    reachabilityListener_ = device_->AddReachabilityListener([this, alive](platform::NetworkReachability now) {
        if (!alive.expired()) OnReachabilityChanged(now);
    });
}

void BackendController::OnDestroyed() {
    // A device replaced meanwhile (tests) keeps an inert listener.
    if (device_ && device_ == &platform::Device::Current()) device_->RemoveReachabilityListener(reachabilityListener_);
    device_ = nullptr;
}

void BackendController::CheckAndConnect() {
    auto* checker = InternetConnectionChecker::instance;
    if (!checker || checking_) return;
    checking_ = true;
    // The check runs on the checker; this component may be gone when it answers.
    std::weak_ptr<int> alive = alive_;
    checker->CheckInternet([this, alive](bool online) {
        if (auto* c = InternetConnectionChecker::instance) c->InternetConnection = online;
        if (alive.expired()) return;
        checking_ = false;
        if (!online) return;
        IsConnected = true;
        Connect();
    });
}

void BackendController::OnReachabilityChanged(platform::NetworkReachability now) {
    if (now == platform::NetworkReachability::NotReachable) {
        IsConnected = false;
        if (auto* c = InternetConnectionChecker::instance) c->InternetConnection = false;
        return;
    }
    if (!IsConnected) CheckAndConnect();
}

int64_t BackendController::Now() const { return clock ? clock() : static_cast<int64_t>(std::time(nullptr)); }

void BackendController::Defer(std::function<void()> step) { deferred_.push_back(std::move(step)); }

void BackendController::Update() {
    // Answers may start a new attempt (and so a new client): poll a snapshot.
    std::vector<platform::GameBackendClient*> clients;
    for (auto& retired : retiredClients_) clients.push_back(retired.get());
    if (Client) clients.push_back(Client.get());
    for (auto* client : clients) client->Poll();
    auto steps = std::move(deferred_);
    deferred_.clear();
    for (auto& step : steps) step();
}

platform::GameBackendClient* BackendController::ClientFor(const std::string& what) {
    if (!Client) LogError(what + ": not connected to the backend");
    return Client.get();
}

void BackendController::StoreTokens(const platform::Session& session) {
    auto& store = PreferenceStore::Current();
    store.SetString(SESSION_REFRESH_PREF_KEY, session.refreshToken);
    store.SetString(SESSION_PREF_KEY, session.authToken);
    store.Save();
}

// --- connection

void BackendController::Connect() {
    auto* checker = InternetConnectionChecker::instance;
    if (!checker || !checker->InternetConnection) return;

    if (Client) retiredClients_.push_back(std::move(Client));
    if (clientFactory) Client = clientFactory(platform::BackendAddress{Scheme, Host, Port, ServerKey});
    if (Client) {
        Client->SetSessionRenewedHandler([this](const platform::Session& renewed) {
            Session = renewed;
            StoreTokens(renewed);
        });
    }

    GetSessionAsync([this](std::optional<platform::Session> session) {
        Session = std::move(session);
        if (!Session) {
            auto actions = OnConnectionFailed;
            for (auto& action : actions) action();
            IsConnected = false;
            return;
        }
        auto* client = ClientFor("account");
        if (!client) return;
        client->GetAccount(*Session, [this](const BackendResult<platform::BackendAccount>& result) {
            if (!result.ok) {
                LogError(result.error.ToString());
                return;
            }
            Account = result.value;
            IsConnected = true;
            auto actions = OnConnectionSuccess;
            for (auto& action : actions) action();
        });
    });
}

void BackendController::RetryConnect() {
    if (retryConnectionCount <= 2) StartRoutine(RetryAfter(static_cast<float>(retryConnectionCount) * 30.0f));
    ++retryConnectionCount;
}

platform::Routine BackendController::RetryAfter(float seconds) {
    co_await platform::WaitSecondsRealtime(seconds);
    Connect();
}

// --- session

void BackendController::GetSessionAsync(SessionCallback done) {
    const auto& store = PreferenceStore::Current();
    const std::string authToken = store.GetString(SESSION_PREF_KEY);
    const std::string refreshToken = store.GetString(SESSION_REFRESH_PREF_KEY);

    if (Session && !authToken.empty() && !Session->IsExpired(Now())) {
        Defer([done, session = *Session] { done(session); });
        return;
    }
    auto restored = platform::Session::Restore(authToken, refreshToken);
    if (!restored || restored->IsExpired(Now())) {
        AuthenticateAsync(std::move(done));
        return;
    }
    auto* client = ClientFor("refresh");
    if (!client) {
        Defer([done] { done(std::nullopt); });
        return;
    }
    client->RefreshSession(*restored, [this, done](const BackendResult<platform::Session>& result) {
        if (result.ok) {
            // Keep the newest tokens, so the next launch refreshes from these.
            StoreTokens(result.value);
            done(result.value);
            return;
        }
        Log::Warning("Refresh edilemedi : " + result.error.ToString());
        AuthenticateAsync(done);
    });
}

std::string BackendController::DeviceIdentifier() {
    auto& store = PreferenceStore::Current();
    if (store.HasKey(DEVICE_IDENTIFIER_PREF_KEY)) {
        std::string stored = store.GetString(DEVICE_IDENTIFIER_PREF_KEY);
        if (!stored.empty()) return stored;
    }
    std::string id = platform::Device::Current().DeviceIdentifier();
    return id.empty() || id == "n/a" ? RandomIdentifier() : id;
}

void BackendController::AuthenticateAsync(SessionCallback done) {
    auto* client = ClientFor("sign-in");
    if (!client) {
        Defer([done] { done(std::nullopt); });
        return;
    }
    const std::string deviceId = DeviceIdentifier();
    auto answer = [this, deviceId, done](const BackendResult<platform::Session>& result) {
        if (!result.ok) {
            LogError(result.error.ToString());
            done(std::nullopt);
            return;
        }
        PreferenceStore::Current().SetString(DEVICE_IDENTIFIER_PREF_KEY, deviceId);
        StoreTokens(result.value);
        done(result.value);
    };
    if (IsDevelopment() && isTesting) client->AuthenticateCustom(testId, true, answer);
    else client->AuthenticateDevice(deviceId, true, answer);
}

void BackendController::WithSession(std::function<void(const platform::Session&, platform::GameBackendClient&)> next,
                                    std::function<void()> failed) {
    GetSessionAsync([this, next = std::move(next), failed = std::move(failed)](std::optional<platform::Session> s) {
        Session = std::move(s);
        if (!Session) {
            LogError("no session");
            failed();
            return;
        }
        auto* client = ClientFor("call");
        if (!client) {
            failed();
            return;
        }
        next(*Session, *client);
    });
}

// --- account

void BackendController::UpdateRegionInfo() {
    const std::string& location = Account.user.location;
    if (!location.empty() && location != "OTHER") return;
    WithSession(
        [this](const platform::Session& session, platform::GameBackendClient& client) {
            platform::AccountUpdate update;
            if (!session.userName.empty()) update.username = session.userName;
            update.location = Util::Languages::Current();
            client.UpdateAccount(session, update, [this, session](const BackendResult<platform::BackendNothing>& r) {
                if (!r.ok) return LogError(r.error.ToString());
                auto* current = ClientFor("account");
                if (!current) return;
                current->GetAccount(session, [this](const BackendResult<platform::BackendAccount>& account) {
                    if (!account.ok) return LogError(account.error.ToString());
                    Account = account.value;
                });
            });
        },
        [] {});
}

void BackendController::CheckUser(const std::string& newUserName,
                                  std::function<void(const BackendResult<bool>&)> done) {
    // Through the session like every other call, so a name checked while the
    // sign-in is still on its way waits for it instead of failing.
    WithSession(
        [newUserName, done](const platform::Session& session, platform::GameBackendClient& client) {
            const std::string ownId = session.userId;
            client.GetUsers(session, {ownId}, {newUserName},
                            [ownId, done](const BackendResult<std::vector<platform::BackendUser>>& result) {
                                if (!result.ok) return done(BackendResult<bool>::Failure(result.error));
                                for (const auto& user : result.value)
                                    if (user.id != ownId) return done(BackendResult<bool>::Success(false));
                                done(BackendResult<bool>::Success(true));
                            });
        },
        [done] { done(BackendResult<bool>::Failure(platform::BackendError{0, "no_session", "no session"})); });
}

void BackendController::UpdateUserData(const std::string& newDisplayName, int32_t avatarId,
                                       std::function<void(bool)> done) {
    lastUserUpdateError = {};
    WithSession(
        [this, newDisplayName, avatarId, done](const platform::Session& session, platform::GameBackendClient& client) {
            platform::AccountUpdate update;
            update.username = newDisplayName;
            update.displayName = newDisplayName;
            update.avatarUrl = std::to_string(avatarId);
            client.UpdateAccount(session, update, [this, session, newDisplayName, done](
                                                      const BackendResult<platform::BackendNothing>& r) {
                if (!r.ok) {
                    LogError(r.error.ToString());
                    lastUserUpdateError = r.error;
                    return done(false);
                }
                auto* current = ClientFor("account");
                if (!current) return done(false);
                current->GetAccount(session, [this, newDisplayName, done](
                                                 const BackendResult<platform::BackendAccount>& account) {
                    if (!account.ok) {
                        LogError(account.error.ToString());
                        return done(false);
                    }
                    Account = account.value;
                    displayName = newDisplayName;
                    done(true);
                });
            });
        },
        [done] { done(false); });
}

// --- leaderboards

void BackendController::SendLeaderboardData(const BackendLeaderboardData& lbData,
                                            std::function<void(const std::string&)> done) {
    WithSession(
        [lbData, done](const platform::Session& session, platform::GameBackendClient& client) {
            const std::string payload = lbData.ToJson();
            Log::Info("send Data :" + payload);
            client.Rpc(session, SUBMIT_SCORE_RPC, payload, [done](const BackendResult<std::string>& result) {
                if (!result.ok) {
                    LogError(result.error.ToString());
                    return done(std::string());
                }
                done(result.value);
            });
        },
        [done] { done(std::string()); });
}

void BackendController::ReceiveLeaderboardTopLifeTimeData(
    const std::string& leaderboardName, std::function<void(std::optional<std::vector<LeaderboardData>>)> done) {
    Log::Info("LeaderBoard Name : " + leaderboardName);
    constexpr int32_t kLimit = 50;
    WithSession(
        [leaderboardName, done](const platform::Session& session, platform::GameBackendClient& client) {
            client.ListLeaderboardRecords(
                session, leaderboardName, kLimit, "",
                [done](const BackendResult<platform::LeaderboardRecordList>& result) {
                    if (!result.ok) {
                        LogError(result.error.ToString());
                        return done(std::nullopt);
                    }
                    std::vector<LeaderboardData> rows;
                    for (const auto& record : result.value.records) {
                        LeaderboardData row;
                        if (!ParseInt32(record.score, row.score) || !ParseInt32(record.rank, row.rank)) {
                            LogError("leaderboard record of " + record.ownerId + " has no valid score or rank");
                            return done(std::nullopt);
                        }
                        const auto meta = LeaderboardMetaData::Parse(record.metadata);
                        row.owner_id = record.ownerId;
                        row.displayName =
                            !meta.hasDisplayName || meta.displayName == "null" ? "Anonymous" : meta.displayName;
                        row.avatarIndex = meta.avatarIndex;
                        rows.push_back(std::move(row));
                    }
                    done(std::move(rows));
                });
        },
        [done] { done(std::nullopt); });
}

void BackendController::GetUserRank(const std::string& leaderboardName,
                                    std::function<void(std::optional<LeaderboardData>)> done) {
    constexpr int32_t kLimit = 10;
    WithSession(
        [this, leaderboardName, done](const platform::Session& session, platform::GameBackendClient& client) {
            const std::string ownId = Account.user.id;
            client.ListLeaderboardRecordsAroundOwner(
                session, leaderboardName, ownId, kLimit,
                [this, ownId, done](const BackendResult<platform::LeaderboardRecordList>& result) {
                    if (!result.ok) {
                        LogError(result.error.ToString());
                        return done(std::nullopt);
                    }
                    for (const auto& record : result.value.records) {
                        if (record.ownerId != ownId) continue;
                        LeaderboardData row;
                        if (!ParseInt32(record.score, row.score) || !ParseInt32(record.rank, row.rank)) {
                            LogError("own leaderboard record has no valid score or rank");
                            return done(std::nullopt);
                        }
                        row.owner_id = record.ownerId;
                        row.displayName = LeaderboardMetaData::Parse(record.metadata).displayName;
                        // The avatar is the account's; an account that never set one shows avatar 0.
                        if (!ParseInt32(Account.user.avatarUrl, row.avatarIndex)) row.avatarIndex = 0;
                        return done(row);
                    }
                    done(std::nullopt);
                });
        },
        [done] { done(std::nullopt); });
}

}  // namespace Scripts::Service

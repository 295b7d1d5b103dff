#pragma once
#include "server/src/Clock.h"
#include "server/src/HttpServer.h"
#include "server/src/JsonWebToken.h"
#include "server/src/LeaderboardService.h"
#include "server/src/RateLimiter.h"
#include "server/src/RequestAuth.h"
#include "server/src/RetentionJob.h"
#include "server/src/AccessLog.h"
#include "server/src/Metrics.h"
#include "server/src/ServerContext.h"
#include "server/src/Settings.h"
#include "server/src/Storage.h"

#include <algorithm>
#include <memory>
#include <string>
#include <mutex>
#include <thread>

namespace server {

class AuthHandlers;
class AccountHandlers;
class LeaderboardHandlers;
class RpcHandlers;
class ServiceHandlers;

// The whole backend: storage, token signing, handlers and the HTTP front.
// Holds no state between requests apart from the database.
class GameServer {
public:
    // `threads` event loops and `workers` handler threads (0: twice the
    // loops, at least 8).
    GameServer(Settings settings, std::unique_ptr<Storage> storage, const Clock& clock, int threads, int workers = 0);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds and serves on a background thread; answers the port (useful with
    // port 0). Throws std::runtime_error when the address cannot be bound.
    int Start(const std::string& host, int port);
    // Binds and serves on the calling thread until Stop().
    bool Run(const std::string& host, int port);
    // Stops serving and waits for the serving threads. Safe from any thread
    // and more than once: a signal thread may stop the server while its
    // owner, whose Run() then returns, shuts it down as well.
    void Stop();

    Storage& GetStorage() { return *storage_; }
    EventLoopServer& Loops() { return http_.Loops(); }
    RetentionJob& Retention() { return retention_; }
    // The admin listener's port once started (0 when it is off or failed).
    int AdminPort() const { return adminPort_; }
    std::string RenderMetrics() const { return metrics_.Render(const_cast<HttpServer&>(http_).Loops(), *storage_); }
    static int DefaultWorkers(int threads) { return std::max(8, 2 * threads); }

private:
    Settings settings_;
    std::unique_ptr<Storage> storage_;
    const Clock& clock_;
    JsonWebToken tokens_;
    RequestAuth auth_;
    RateLimiter limiter_;
    LeaderboardService leaderboards_;
    ServerContext context_;
    HttpServer http_;
    std::unique_ptr<AuthHandlers> authHandlers_;
    std::unique_ptr<AccountHandlers> accountHandlers_;
    std::unique_ptr<LeaderboardHandlers> leaderboardHandlers_;
    std::unique_ptr<RpcHandlers> rpcHandlers_;
    std::unique_ptr<ServiceHandlers> serviceHandlers_;
    RetentionJob retention_;
    Metrics metrics_;
    std::unique_ptr<AccessLog> accessLog_;
    // /metrics and the probes, on their own (loopback) address.
    HttpServer admin_;
    int adminPort_ = 0;
    std::thread adminThread_;
    void StartAdmin();
    std::thread thread_;
    std::mutex stopping_;
};

}  // namespace server

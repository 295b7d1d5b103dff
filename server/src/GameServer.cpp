#include "server/src/GameServer.h"

#include "server/src/AccountHandlers.h"
#include "server/src/AuthHandlers.h"
#include "server/src/Crypto.h"
#include "server/src/LeaderboardHandlers.h"
#include "server/src/RpcHandlers.h"
#include "server/src/ServerLog.h"
#include "server/src/ServiceHandlers.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace server {
namespace {
// The signing secret is made once, by the first instance that starts on a
// database, and shared by every instance through it.
std::string SigningSecret(Storage& storage) {
    return storage.LoadOrCreateSecret("token_signing_key", Crypto::Hex(Crypto::RandomBytes(32)));
}
}  // namespace

namespace {
LoopOptions LoopOptionsOf(const Settings& s, int threads, int workers) {
    LoopOptions o;
    o.threads = threads;
    o.workers = workers > 0 ? workers : GameServer::DefaultWorkers(threads);
    o.requestTimeoutMs = s.requestTimeoutSeconds * 1000;
    o.idleTimeoutMs = s.idleTimeoutSeconds * 1000;
    o.maxConnectionsPerAddress = static_cast<int>(s.maxConnectionsPerAddress);
    o.shutdownGraceMs = s.shutdownGraceSeconds * 1000;
    return o;
}
}  // namespace

GameServer::GameServer(Settings settings, std::unique_ptr<Storage> storage, const Clock& clock, int threads,
                       int workers)
    : settings_(std::move(settings)),
      storage_(std::move(storage)),
      clock_(clock),
      tokens_(SigningSecret(*storage_)),
      auth_(settings_, tokens_, clock_),
      limiter_(clock_),
      leaderboards_(*storage_, clock_, settings_.maxLifetimeStep, settings_.idempotencySeconds),
      context_{settings_, *storage_, clock_, auth_, limiter_, leaderboards_},
      http_(LoopOptionsOf(settings_, threads, workers)),
      authHandlers_(std::make_unique<AuthHandlers>(context_)),
      accountHandlers_(std::make_unique<AccountHandlers>(context_)),
      leaderboardHandlers_(std::make_unique<LeaderboardHandlers>(context_)),
      rpcHandlers_(std::make_unique<RpcHandlers>(context_)),
      serviceHandlers_(std::make_unique<ServiceHandlers>(context_)),
      retention_(*storage_, clock_, settings_) {
    auto& routes = http_.Routes();
    authHandlers_->Register(routes);
    accountHandlers_->Register(routes);
    leaderboardHandlers_->Register(routes);
    rpcHandlers_->Register(routes);
    serviceHandlers_->Register(routes);
    // The access log names the client as the handlers see it (behind a proxy too).
    routes.set_logger([this](const httplib::Request& req, const httplib::Response&) {
        EventLoopServer::NoteClientAddress(auth_.ClientAddress(req));
    });
}

GameServer::~GameServer() { Stop(); }

int GameServer::Start(const std::string& host, int port) {
    int bound = http_.Bind(host, port);
    if (bound < 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    auto finished = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, finished] {
        http_.Serve();
        *finished = true;
    });
    // Wait until the loops run (or serving failed), so a Stop() right away is not missed.
    while (!http_.IsRunning() && !*finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (*finished) throw std::runtime_error("serving on " + host + ":" + std::to_string(bound) + " failed");
    return bound;
}

bool GameServer::Run(const std::string& host, int port) {
    int bound = http_.Bind(host, port);
    if (bound < 0) {
        ServerLog::Error("cannot listen on " + host + ":" + std::to_string(port));
        return false;
    }
    ServerLog::Info("listening on " + host + ":" + std::to_string(bound));
    retention_.Start();
    return http_.Serve();
}

void GameServer::Stop() {
    http_.Stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace server

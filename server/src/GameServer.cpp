#include "server/src/GameServer.h"

#include "server/src/AccountHandlers.h"
#include "server/src/AuthHandlers.h"
#include "server/src/Crypto.h"
#include "server/src/LeaderboardHandlers.h"
#include "server/src/RpcHandlers.h"
#include "server/src/ServerLog.h"
#include "server/src/ServiceHandlers.h"
#include "server/src/LandingPage.h"
#include "server/src/Validation.h"
#include "server/src/WebGameFiles.h"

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
LoopOptions LoopOptionsOf(const Settings& s, const Storage& storage, int threads, int workers) {
    LoopOptions o;
    // A submission hands its writes to the committer and answers when they
    // are durable: it can run on the loop thread, saving two thread
    // hand-overs. Everything else may wait for the database: workers.
    if (storage.SubmitsWithoutWaiting()) o.inlinePrefixes = {"POST /v1/rpc/submit_score_rpc "};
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
      http_(LoopOptionsOf(settings_, *storage_, threads, workers)),
      authHandlers_(std::make_unique<AuthHandlers>(context_)),
      accountHandlers_(std::make_unique<AccountHandlers>(context_)),
      leaderboardHandlers_(std::make_unique<LeaderboardHandlers>(context_)),
      rpcHandlers_(std::make_unique<RpcHandlers>(context_)),
      serviceHandlers_(std::make_unique<ServiceHandlers>(context_)),
      retention_(*storage_, clock_, settings_),
      admin_(LoopOptions{1, 2}) {
    auto& routes = http_.Routes();
    authHandlers_->Register(routes);
    accountHandlers_->Register(routes);
    leaderboardHandlers_->Register(routes);
    rpcHandlers_->Register(routes);
    serviceHandlers_->Register(routes);
    LandingPage::Register(routes, !settings_.webRoot.empty());
    // Last: the web game's files take every GET path no route above claims.
    if (!settings_.webRoot.empty()) WebGameFiles::Register(routes, settings_.webRoot);
    // The access log names the client as the handlers see it (behind a proxy too).
    routes.set_logger([this](const httplib::Request& req, const httplib::Response&) {
        EventLoopServer::NoteClientAddress(auth_.ClientAddress(req));
    });
    if (settings_.accessLog) accessLog_ = std::make_unique<AccessLog>([this] { metrics_.AccessLogDropped(); });
    http_.Loops().OnExchange([this](const Exchange& e) {
        metrics_.Observe(e);
        if (accessLog_) accessLog_->Write(e);
    });
    auto& admin = admin_.Routes();
    admin.Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(RenderMetrics(), "text/plain; version=0.0.4");
    });
    serviceHandlers_->RegisterProbes(admin);
}

void GameServer::StartAdmin() {
    if (settings_.adminListen.empty()) return;
    const std::string& a = settings_.adminListen;
    size_t colon = a.rfind(':');
    auto port = colon == std::string::npos ? std::nullopt : Validation::ParseInteger(a.substr(colon + 1), 0, 65535);
    int bound = port ? admin_.Bind(a.substr(0, colon), static_cast<int>(*port)) : -1;
    if (bound < 0) {
        // The game's API stays up without its metrics.
        ServerLog::Error("cannot listen on the admin address " + a + "; /metrics is off");
        return;
    }
    adminPort_ = bound;
    adminThread_ = std::thread([this] { admin_.Serve(); });
    while (!admin_.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ServerLog::Info("admin listener (metrics, probes) on " + a.substr(0, colon) + ":" + std::to_string(bound));
}

// Stopping first matters: the serving threads use the members, and destroying a std::thread that
// is still joinable terminates the process.
GameServer::~GameServer() { Stop(); }

int GameServer::Start(const std::string& host, int port) {
    int bound = http_.Bind(host, port);
    if (bound < 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    StartAdmin();
    // Shared ownership keeps the flag valid for the serving thread, which sets it long after this
    // function has returned.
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
    StartAdmin();
    // Start() makes no such call, so a server begun that way leaves the retention job to its
    // owner, through Retention().
    retention_.Start();
    return http_.Serve();
}

void GameServer::Stop() {
    // Two threads joining one std::thread is undefined: the second waited
    // for ever, so SIGTERM could leave the process hanging.
    std::lock_guard lock(stopping_);
    http_.Stop();
    // After Run(), or on a second call, there is no thread left to join. The admin listener is
    // stopped after this join, so it can still answer while the background thread drains.
    if (thread_.joinable()) thread_.join();
    admin_.Stop();
    if (adminThread_.joinable()) adminThread_.join();
}

}  // namespace server

#pragma once
#include "server/src/GameServer.h"
#include "server/src/ServerLog.h"
#include "tests/server/ManualClock.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server::test {

enum class Backend { Sqlite, Postgres };

// Wednesday 2024-05-08 12:00:00 UTC.
constexpr int64_t kStartSeconds = 1715169600;

struct SignedIn {
    std::string token;
    std::string refreshToken;
    std::string userId;
    bool created = false;
};

// Collects every server log line while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::string All() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    ServerLog::Hook previous_;
};

// A real server on a free loopback port, with a temporary database (SQLite
// file or a fresh PostgreSQL database) and a manual clock.
class TestServer {
public:
    static Settings DefaultSettings();

    TestServer(Backend backend, Settings settings = DefaultSettings(), std::string dbUrl = "");
    ~TestServer();

    // A second server process-alike on the same database.
    const std::string& DbUrl() const { return dbUrl_; }
    ManualClock& Clock() { return clock_; }
    const Settings& GetSettings() const { return settings_; }
    httplib::Client Client() const;
    int Port() const { return port_; }
    GameServer& Server() { return *server_; }
    // Stops as SIGTERM does: drains the connections, then returns.
    void Stop() { server_->Stop(); }

    httplib::Headers KeyHeaders() const;
    static httplib::Headers BearerHeaders(const std::string& token);

    // Signs a device in (creating the account); fails the test on error.
    SignedIn SignIn(const std::string& deviceId);
    httplib::Result Submit(const std::string& token, const nlohmann::json& payload);
    static nlohmann::json Payload(int lifetime, int periodic, const std::string& region = "en",
                                  const std::string& name = "Player");
    // GET on a path with the session; answers the JSON body (fails on non-200).
    nlohmann::json GetJson(const std::string& token, const std::string& path);

    static std::string MakeDbUrl(Backend backend, const std::string& dir);

private:
    ManualClock clock_{kStartSeconds};
    Settings settings_;
    std::string dir_;
    std::string dbUrl_;
    std::unique_ptr<GameServer> server_;
    int port_ = 0;
};

}  // namespace server::test

#include "tests/server/TestServer.h"

#include "server/src/Crypto.h"
#include "tests/server/PostgresCluster.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace server::test {

LogCapture::LogCapture() {
    previous_ = ServerLog::SetCapture([this](ServerLogLevel, const std::string& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() { ServerLog::SetCapture(previous_); }

std::string LogCapture::All() const {
    std::lock_guard lock(mutex_);
    std::string all;
    for (const auto& l : lines_) all += l + "\n";
    return all;
}

Settings TestServer::DefaultSettings() {
    Settings s;
    s.serverKey = "test-key-7f3a9c";
    s.linkDomain = "https://links.example.test";
    s.geoCountryHeader = "X-Test-Country";
    s.geoRegionHeader = "X-Test-Region";
    s.config = {{"LeaderboardStartLevel", "10"}, {"caps", "60"}};
    s.signInLimit = {100000, 100000};
    s.usernameChangeLimit = {100000, 100000};
    // The score rules have tests of their own.
    s.submissionLimit = {100000, 100000};
    s.maxLifetimeStep = 0;
    s.accessLog = false;
    s.adminListen = "127.0.0.1:0";
    s.sharedCacheMillis = 0;  // tests read their own writes at once
    s.sqliteSynchronous = "NORMAL";  // test speed; durability is measured by bench/server/durability.sh
    return s;
}

std::string TestServer::MakeDbUrl(Backend backend, const std::string& dir) {
    if (backend == Backend::Sqlite) return "sqlite:" + dir + "/server.db";
    return PostgresCluster::Instance().CreateDatabase();
}

TestServer::TestServer(Backend backend, Settings settings, std::string dbUrl) : settings_(std::move(settings)) {
    ServerLog::SetQuiet(true);
    char pattern[] = "/tmp/wordveil-server-test-XXXXXX";
    dir_ = mkdtemp(pattern);
    dbUrl_ = dbUrl.empty() ? MakeDbUrl(backend, dir_) : dbUrl;
    StorageOptions options;
    options.sqliteSynchronous = settings_.sqliteSynchronous;
    options.poolSize = 4;
    server_ = std::make_unique<GameServer>(settings_, Storage::Open(dbUrl_, options), clock_, 2, 4);
    port_ = server_->Start("127.0.0.1", 0);
}

TestServer::~TestServer() {
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

httplib::Client TestServer::Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client;
}

httplib::Headers TestServer::KeyHeaders() const {
    return {{"Authorization", "Basic " + Crypto::Base64Encode(settings_.serverKey + ":")}};
}

httplib::Headers TestServer::BearerHeaders(const std::string& token) {
    return {{"Authorization", "Bearer " + token}};
}

SignedIn TestServer::SignIn(const std::string& deviceId) {
    auto res = Client().Post("/v1/auth/device?create=true", KeyHeaders(), nlohmann::json{{"id", deviceId}}.dump(),
                             "application/json");
    EXPECT_TRUE(res);
    if (!res) return {};
    EXPECT_EQ(res->status, 200) << res->body;
    auto body = nlohmann::json::parse(res->body, nullptr, false);
    if (res->status != 200 || body.is_discarded()) return {};
    SignedIn s{body["token"], body["refresh_token"], "", body["created"]};
    auto account = GetJson(s.token, "/v1/account");
    s.userId = account["user"]["id"];
    return s;
}

nlohmann::json TestServer::Payload(int lifetime, int periodic, const std::string& region, const std::string& name) {
    return {{"lifetimeScore", lifetime},
            {"periodicScore", periodic},
            {"displayName", name},
            {"avatarIndex", 0},
            {"regionSuffix", region}};
}

httplib::Result TestServer::Submit(const std::string& token, const nlohmann::json& payload) {
    return Client().Post("/v1/rpc/submit_score_rpc", BearerHeaders(token), payload.dump(), "application/json");
}

nlohmann::json TestServer::GetJson(const std::string& token, const std::string& path) {
    auto res = Client().Get(path.c_str(), BearerHeaders(token));
    EXPECT_TRUE(res) << path;
    if (!res) return {};
    EXPECT_EQ(res->status, 200) << path << ": " << res->body;
    auto body = nlohmann::json::parse(res->body, nullptr, false);
    return body.is_discarded() ? nlohmann::json() : body;
}

}  // namespace server::test

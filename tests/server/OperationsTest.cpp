// What an operator gets: probes, metrics on the admin listener, the access
// log's lines, and backups of a running SQLite store.
#include "server/src/AccessLog.h"
#include "server/src/PrivateDirectories.h"
#include "server/src/RouteName.h"
#include "server/src/SqliteBackup.h"
#include "server/src/StorageError.h"
#include "tests/server/ApiTestBase.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

namespace server::test {
namespace {

class Operations : public ApiTest {};

TEST_P(Operations, ReadinessTouchesTheStorageAndMetricsAreOnTheAdminListenerOnly) {
    EXPECT_EQ(server->Client().Get("/v1/ready")->status, 204);
    SignedIn p = server->SignIn("device-metrics-01");
    ASSERT_EQ(server->Submit(p.token, TestServer::Payload(12, 1))->status, 200);
    ASSERT_EQ(server->Client().Get("/v1/health")->status, 204);
    EXPECT_EQ(server->Client().Get("/metrics")->status, 404);

    int adminPort = server->Server().AdminPort();
    ASSERT_GT(adminPort, 0);
    httplib::Client admin("127.0.0.1", adminPort);
    EXPECT_EQ(admin.Get("/v1/ready")->status, 204);
    auto res = admin.Get("/metrics");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const std::string& text = res->body;
    for (std::string line : {R"(wordveil_http_requests_total{route="/v1/rpc/{id}",status="200"} 1)",
                             R"(wordveil_http_requests_total{route="/metrics",status="404"} 1)",
                             R"(wordveil_http_request_duration_seconds_bucket{route="/v1/health",le="+Inf"} 1)",
                             "# TYPE wordveil_http_request_duration_seconds histogram", "wordveil_open_connections ",
                             "wordveil_score_commits_total "})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // Ids never become labels.
    EXPECT_EQ(text.find(p.userId), std::string::npos);
    if (GetParam() == Backend::Sqlite) {
        EXPECT_NE(text.find("wordveil_sqlite_wal_bytes "), std::string::npos);
        EXPECT_NE(text.find("wordveil_score_batch_size_bucket{le=\"1\"}"), std::string::npos) << text;
    }
}

WV_INSTANTIATE_BACKENDS(Operations);

TEST(AccessLog, LinesNameTheRouteNeverItsSecretsAndParseAsJson) {
    std::FILE* out = std::tmpfile();
    {
        AccessLog log(nullptr, out);
        log.Write({"GET", "/l/Q2xhc3NpZmllZENvZGUx", 302, 0.0015, "203.0.113.9"});
        log.Write({"GET", "/v1/leaderboards/regional_lifetime_leaderboard_en/records/around/"
                          "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",
                   200, 0.002, "198.51.100.4"});
    }
    std::rewind(out);
    char buffer[4096] = {};
    size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
    std::fclose(out);
    std::string text(buffer, n);
    EXPECT_EQ(text.find("Q2xhc3NpZmllZENvZGUx"), std::string::npos) << text;
    EXPECT_EQ(text.find("0a1b2c3d"), std::string::npos) << text;
    size_t newline = text.find('\n');
    ASSERT_NE(newline, std::string::npos);
    auto first = nlohmann::json::parse(text.substr(0, newline), nullptr, false);
    ASSERT_FALSE(first.is_discarded()) << text;
    EXPECT_EQ(first["method"], "GET");
    EXPECT_EQ(first["route"], "/l/{code}");
    EXPECT_EQ(first["status"], 302);
    EXPECT_EQ(first["client"], "203.0.113.9");
    EXPECT_NEAR(first["ms"].get<double>(), 1.5, 0.01);
    EXPECT_TRUE(first["time"].is_string());
    EXPECT_NE(text.find("/v1/leaderboards/{id}/records/around/{owner}"), std::string::npos) << text;
}

TEST(RouteName, PathsBecomeRoutesWithoutTheirVariableParts) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/v1/health", "/v1/health"},
        {"/v1/rpc/submit_score_rpc", "/v1/rpc/{id}"},
        {"/v1/leaderboards/b/records", "/v1/leaderboards/{id}/records"},
        {"/v1/leaderboards/b/records/around/o", "/v1/leaderboards/{id}/records/around/{owner}"},
        {"/v1/leaderboards/b/other", "other"},
        {"/l/abc", "/l/{code}"},
        {"/l/abc/def", "other"},
        {"/etc/passwd", "other"},
    };
    for (const auto& [path, route] : cases) EXPECT_EQ(RouteName::Of(path), route) << path;
}

// The data folder and every folder made above it are the server's alone,
// whatever the umask (create_directories used to leave 0777 under umask 000).
TEST(PrivateDirectories, EveryFolderMadeIsOwnerOnly) {
    char pattern[] = "/tmp/wordveil-dirs-XXXXXX";
    const std::string root = mkdtemp(pattern);
    const mode_t saved = ::umask(0);
    PrivateDirectories::Create(root + "/a/b/data");
    ::umask(saved);
    for (std::string dir : {"/a", "/a/b", "/a/b/data"}) {
        struct stat st {};
        ASSERT_EQ(::stat((root + dir).c_str(), &st), 0) << dir;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << dir;
    }
    std::filesystem::remove_all(root);
}

TEST(SqliteBackup, CopiesARunningStoreConsistentlyAndNeverOverwrites) {
    TestServer server(Backend::Sqlite);
    SignedIn p = server.SignIn("device-backup-001");
    ASSERT_EQ(server.Submit(p.token, TestServer::Payload(33, 2))->status, 200);
    std::string dbPath = server.DbUrl().substr(7);
    std::string copy = std::filesystem::path(dbPath).parent_path() / "copy.db";
    SqliteBackup::Copy(dbPath, copy);
    EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_THROW(SqliteBackup::Copy(dbPath, copy), StorageError);
    EXPECT_THROW(SqliteBackup::Copy(dbPath + ".missing", copy + "2"), StorageError);

    // The copy is a whole store: the account and its records are there.
    auto restored = Storage::Open("sqlite:" + copy, {.sqliteSynchronous = "NORMAL"});
    auto user = restored->FindUserByLogin("device", "device-backup-001");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, p.userId);
    auto top = restored->ListTop("regional_lifetime_leaderboard_en", 0, 10, std::nullopt);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, 33);
}

}  // namespace
}  // namespace server::test

// Storage behaviour that HTTP cannot show directly: schema versions,
// reopening, concurrent first sign-ins, shared secrets.
#include "server/src/SqlStorage.h"
#include "server/src/SqliteConnection.h"
#include "server/src/StorageError.h"
#include "tests/server/ApiTestBase.h"

#include <thread>

namespace server::test {
namespace {

class StorageBackends : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres && !PostgresCluster::Instance().Available())
            GTEST_SKIP() << "PostgreSQL cluster unavailable: " << PostgresCluster::Instance().Reason();
        char pattern[] = "/tmp/wordveil-storage-test-XXXXXX";
        dir = mkdtemp(pattern);
        url = TestServer::MakeDbUrl(GetParam(), dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    std::string dir, url;
};

TEST_P(StorageBackends, ReopeningKeepsDataAndTheFirstSecretWins) {
    {
        auto storage = Storage::Open(url, {});
        EXPECT_EQ(storage->LoadOrCreateSecret("k", "first"), "first");
        UserRecord u{"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", "name", "", "", "", 1};
        ASSERT_TRUE(storage->CreateUserForLogin("device", "dev-0000000001", u, "name"));
    }
    auto again = Storage::Open(url, {});
    EXPECT_EQ(again->LoadOrCreateSecret("k", "second"), "first");
    auto user = again->FindUserByLogin("device", "dev-0000000001");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->username, "name");
}

TEST_P(StorageBackends, ConcurrentFirstSignInsOfOneDeviceMakeOneAccount) {
    auto storage = Storage::Open(url, {.sqliteSynchronous = "NORMAL", .poolSize = 8});
    std::vector<std::thread> threads;
    std::vector<std::optional<LoginResult>> results(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            char id[37];
            std::snprintf(id, sizeof id, "0a1b2c3d-4e5f-4a6b-8c7d-%012d", i);
            UserRecord u{id, "user" + std::to_string(i), "", "", "", 1};
            results[i] = storage->CreateUserForLogin("device", "same-device-01", u, u.username);
        });
    for (auto& t : threads) t.join();
    std::set<std::string> ids;
    int created = 0;
    for (const auto& r : results) {
        ASSERT_TRUE(r);
        ids.insert(r->user.id);
        created += r->created;
    }
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_EQ(created, 1);
}

WV_INSTANTIATE_BACKENDS(StorageBackends);

// Two servers on one file would each count keys and ranks in memory from
// their own writes only: the second refuses to start.
TEST(SqliteOwnership, ASecondServerOnTheSameFileRefusesUntilTheFirstIsGone) {
    char pattern[] = "/tmp/wordveil-owner-test-XXXXXX";
    const std::string path = std::string(mkdtemp(pattern)) + "/db";
    auto first = Storage::Open("sqlite:" + path, {});
    try {
        Storage::Open("sqlite:" + path, {});
        ADD_FAILURE() << "a second server opened the file";
    } catch (const StorageError& e) {
        EXPECT_EQ(std::string(e.what()), "another server is using " + path);
    }
    first->CreateLink("code-one-000000000", "https://example.test/a", "{}", 1);
    first.reset();
    auto second = Storage::Open("sqlite:" + path, {});
    EXPECT_EQ(second->FindLink("code-one-000000000"), "https://example.test/a");
}

TEST(SqliteSchema, ADatabaseFromANewerServerIsRefused) {
    char pattern[] = "/tmp/wordveil-schema-test-XXXXXX";
    std::string dir = mkdtemp(pattern);
    std::string path = dir + "/db";
    Storage::Open("sqlite:" + path, {});
    {
        SqliteConnection raw(path, "NORMAL");
        raw.Query("UPDATE schema_version SET version = $1", {int64_t{SqlStorage::SchemaVersion() + 1}});
    }
    try {
        Storage::Open("sqlite:" + path, {});
        ADD_FAILURE() << "opened a newer schema";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
    EXPECT_THROW(Storage::Open("mysql://x", {}), StorageError);
}

}  // namespace
}  // namespace server::test

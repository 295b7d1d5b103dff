// What the server does while its writes cannot reach the disk, and after.
// A file-size limit of one byte (RLIMIT_FSIZE) makes every write to a file
// past its first byte fail, as a full disk does.
#include "server/src/SqliteStorage.h"
#include "tests/server/TestServer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace server::test {
namespace {

class FullDisk {
public:
    FullDisk() {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit one = saved_;
        one.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &one);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

int Ready(TestServer& server) { return server.Client().Get("/v1/ready")->status; }

// Readiness used to answer 204 while every write failed with a full disk.
TEST(DiskFull, ReadinessFailsWhileWritesFailAndComesBackOnceOneGoesThrough) {
    LogCapture log;
    TestServer server(Backend::Sqlite);
    SignedIn p = server.SignIn("device-disk-full-01");
    ASSERT_EQ(Ready(server), 204);
    {
        FullDisk full;
        EXPECT_EQ(server.Submit(p.token, TestServer::Payload(5, 1))->status, 500);
        EXPECT_EQ(Ready(server), 503);
        EXPECT_EQ(Ready(server), 503) << "the probe's own write cannot go through either";
    }
    // No traffic needed: the probe's write goes through and clears it.
    EXPECT_EQ(Ready(server), 204);
    EXPECT_EQ(server.Submit(p.token, TestServer::Payload(5, 1))->status, 200);
    EXPECT_NE(log.All().find("storage writes failing, not ready"), std::string::npos) << log.All();
}

// The checkpoint thread used to end for good at its first error.
TEST(DiskFull, CheckpointsGoOnAfterAFailedOne) {
    LogCapture log;
    TestServer server(Backend::Sqlite);
    Storage& storage = server.Server().GetStorage();
    const std::vector<EventRow> events(200, EventRow{"level_reached", "{\"pad\":\"" + std::string(2000, 'x') + "\"}",
                                                     "2024-05-08T12:00:00Z"});
    bool failed = false;
    for (int attempt = 0; attempt < 5 && !failed; ++attempt) {
        storage.StoreEvents("install-disk-full-1", events, 1);  // pages for the next copy
        FullDisk full;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        failed = log.All().find("SQLite checkpoint failed") != std::string::npos;
    }
    ASSERT_TRUE(failed) << log.All();
    // More than the idle limit, then quiet: a running thread empties the log.
    for (int i = 0; i < 15; ++i) storage.StoreEvents("install-disk-full-2", events, 1);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (storage.Stats().walBytes > SqliteStorage::kWalIdleBytes && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LE(storage.Stats().walBytes, SqliteStorage::kWalIdleBytes);
    EXPECT_NE(log.All().find("SQLite checkpoints go on again"), std::string::npos) << log.All();
}

}  // namespace
}  // namespace server::test

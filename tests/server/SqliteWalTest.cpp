// The SQLite write-ahead log stays bounded while submissions never stop:
// the committer keeps a transaction going almost all the time, so passive
// checkpoints alone never got to restart the log. Once they pause, the file
// is emptied.
#include "server/src/SqliteStorage.h"
#include "tests/server/TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace server::test {
namespace {

TEST(SqliteWal, StaysBoundedUnderSustainedSubmissionsAndShrinksWhenReopened) {
    char pattern[] = "/tmp/wordveil-wal-test-XXXXXX";
    std::string dir = mkdtemp(pattern);
    StorageOptions options;
    options.sqliteSynchronous = "NORMAL";
    int64_t largest = 0;
    {
        SqliteStorage storage(dir + "/server.db", options);
        std::atomic<bool> done{false};
        std::vector<std::thread> writers;
        for (int t = 0; t < 4; ++t)
            writers.emplace_back([&, t] {
                for (int i = 0; i < 1500; ++i) {
                    char owner[40];
                    std::snprintf(owner, sizeof owner, "00000000-0000-4000-8000-%012d", t * 100000 + i);
                    storage.SubmitScores({{"regional_lifetime_leaderboard_en", owner, 0, ScoreOperator::Best, i,
                                           10000000, std::string(200, 'm'), int64_t(i) * 1000}});
                }
            });
        std::thread watcher([&] {
            while (!done) {
                largest = std::max(largest, storage.Stats().walBytes);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        for (auto& w : writers) w.join();
        done = true;
        watcher.join();
        // Once the writes pause, the file gives its space back.
        ASSERT_GT(largest, SqliteStorage::kWalIdleBytes) << "the writes are meant to grow the log past the idle size";
        {
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (storage.Stats().walBytes > SqliteStorage::kWalIdleBytes && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_LE(storage.Stats().walBytes, SqliteStorage::kWalIdleBytes) << "log left after the writes paused";
        }
    }
    EXPECT_GT(largest, 0);
    EXPECT_LT(largest, 2 * SqliteStorage::kWalLimitBytes) << "largest write-ahead log seen";
    {
        SqliteStorage reopened(dir + "/server.db", options);
        EXPECT_LE(reopened.Stats().walBytes, SqliteStorage::kWalLimitBytes);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// A reader holding an old snapshot (a backup's copy) keeps the log from
// starting again. The restart used to wait for it in SQLite's busy handler
// (10 s) while holding every writer back; now it is tried and left.
TEST(SqliteWal, ARestartNeverHoldsWritersWhileAReaderKeepsAnOldSnapshot) {
    char pattern[] = "/tmp/wordveil-wal-reader-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    StorageOptions options;
    options.sqliteSynchronous = "NORMAL";
    {
        SqliteStorage storage(dir + "/server.db", options);
        SqliteConnection reader(dir + "/server.db", "NORMAL");
        reader.Query("BEGIN");
        reader.Query("SELECT COUNT(*) FROM users");  // the snapshot is taken here
        const std::vector<EventRow> events(100, EventRow{"e", "{\"pad\":\"" + std::string(4000, 'x') + "\"}", "t"});
        while (storage.Stats().walBytes <= SqliteStorage::kWalLimitBytes + SqliteStorage::kWalSlackBytes)
            static_cast<Storage&>(storage).StoreEvents("install-wal-reader", events, 1);
        // Past the limit and the slack the committer restarts the log between batches.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 3; ++i)
            storage.SubmitScores({{"regional_lifetime_leaderboard_en", "00000000-0000-4000-8000-00000000000" +
                                       std::to_string(i), 0, ScoreOperator::Best, i, 10000000, "{}", int64_t(i)}});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 5.0) << "three submissions with a reader holding an old snapshot";
        reader.Query("COMMIT");
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace server::test

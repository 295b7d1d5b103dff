// Idempotency keys kept as appended rows found through a hash table in
// memory: they survive a reopen and an upgrade from the keyed table, and a
// row that is gone or holds another key is never taken for the one asked.
#include "server/src/KeyHashIndex.h"
#include "server/src/SqliteConnection.h"
#include "server/src/SqliteSubmissionKeyLog.h"
#include "server/src/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace server::test {
namespace {

TEST(KeyHashIndex, FindsEveryIdThroughGrowthAndDropsOnlyTheDeadOnRebuild) {
    KeyHashIndex index;
    const int n = 20000;
    auto hash = [](int i) { return uint64_t(i) * 0x9e3779b97f4a7c15ULL; };
    for (int i = 0; i < n; ++i) index.Put(hash(i), i);
    index.Put(0, -5);           // hash 0 is a hash like any other, and an id below the rest
    index.Put(hash(7), 7777);   // a second row under one hash: both are found, the latest first
    EXPECT_EQ(index.Find(0), (std::vector<int64_t>{0, -5}));  // hash(0) is 0 too
    EXPECT_EQ(index.Find(hash(7)), (std::vector<int64_t>{7777, 7}));
    for (int i = 1; i < n; ++i) {
        if (i == 7) continue;
        auto ids = index.Find(hash(i));
        ASSERT_FALSE(ids.empty()) << i;
        EXPECT_EQ(ids.front(), i) << i;
    }
    EXPECT_TRUE(index.Find(12345).empty());
    index.Rebuild(15000);
    EXPECT_EQ(index.Size(), size_t(n - 15000));
    EXPECT_TRUE(index.Find(hash(14999)).empty());
    EXPECT_EQ(index.Find(hash(15000)), std::vector<int64_t>{15000});
    // Ids far beyond 32 bits above the oldest: the oldest go, the newest stay.
    index.Put(hash(1), int64_t(1) << 40);
    EXPECT_EQ(index.Find(hash(1)), std::vector<int64_t>{int64_t(1) << 40});
    EXPECT_TRUE(index.Find(hash(19999)).empty());
}

// 8-byte slots, at most 70 % used: under 64 MB for 2 million keys, also
// right after a rebuild.
TEST(KeyHashIndex, TwoMillionKeysTakeUnder64Megabytes) {
    KeyHashIndex index;
    size_t largest = 0;
    for (int64_t i = 0; i < 2000000; ++i) {
        index.Put(uint64_t(i) * 0x9e3779b97f4a7c15ULL + 11, i);
        largest = std::max(largest, index.MemoryBytes());
    }
    EXPECT_LT(index.MemoryBytes(), size_t(40) << 20);
    EXPECT_LT(largest, size_t(64) << 20);
    index.Rebuild(0);
    EXPECT_LT(index.MemoryBytes(), size_t(40) << 20);
}

class SubmissionKeyLog : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/wordveil-keylog-test-XXXXXX";
        dir = mkdtemp(pattern);
        path = dir + "/db";
        Storage::Open("sqlite:" + path, {}).reset();  // the schema
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static ScoreWrite Write(const std::string& owner, int64_t value, const std::string& key) {
        ScoreWrite w{"life", owner, 0, ScoreOperator::Best, value, 1000, "{}", 1000};
        w.idempotencyKey = key;
        return w;
    }
    std::string dir, path;
};

TEST_F(SubmissionKeyLog, AKeyRepeatsAfterAReopenAndKeysFromTheKeyedTableAreKept) {
    {
        auto storage = Storage::Open("sqlite:" + path, {});
        ASSERT_EQ(storage->SubmitScores({Write("p1", 40, "k-new")}).at(0).score, 40);
    }
    {
        // A store from before: keys under their (owner_id, idem_key) key.
        SqliteConnection c(path, "NORMAL");
        c.Query("DROP TABLE submission_keys");
        c.Query("CREATE TABLE submission_keys (owner_id TEXT NOT NULL, idem_key TEXT NOT NULL, scores TEXT NOT NULL, "
                "create_time_us BIGINT NOT NULL, PRIMARY KEY (owner_id, idem_key))");
        c.Query("CREATE INDEX submission_keys_time ON submission_keys (create_time_us)");
        c.Query("INSERT INTO submission_keys VALUES ('p2', 'k-old', '[7]', 1000), ('p1', 'k-new', '[40]', 1000)");
    }
    auto storage = Storage::Open("sqlite:" + path, {});
    // Repeats answer the stored scores and change nothing; a new key counts.
    EXPECT_EQ(storage->SubmitScores({Write("p2", 900, "k-old")}).at(0).score, 7);
    EXPECT_EQ(storage->SubmitScores({Write("p1", 900, "k-new")}).at(0).score, 40);
    EXPECT_EQ(storage->SubmitScores({Write("p2", 90, "k-other")}).at(0).score, 90);
    // Retention still finds the keys by time.
    RetentionCutoffs cut;
    cut.idempotencyKeysUs = 1000;
    EXPECT_EQ(storage->Purge(cut), 0);
    storage.reset();
    SqliteConnection c(path, "NORMAL");
    EXPECT_EQ(c.Query("SELECT COUNT(*) FROM submission_keys").Int(0, 0), 3);
    EXPECT_TRUE(c.Query("SELECT name FROM pragma_index_list('submission_keys') WHERE origin = 'pk'").Empty());
    c.Query("UPDATE submission_keys SET create_time_us = 10 WHERE idem_key = 'k-old'");
    storage = Storage::Open("sqlite:" + path, {});
    cut.idempotencyKeysUs = 1000;
    EXPECT_EQ(storage->Purge(cut), 1);
    // Counts again (a repeat would answer 7): the key is gone.
    EXPECT_EQ(storage->SubmitScores({Write("p2", 900, "k-old")}).at(0).score, 900);
}

TEST_F(SubmissionKeyLog, ARolledBackOrDeletedKeyIsNotFoundEvenWhereItsRowIdIsReused) {
    SqliteConnection c(path, "NORMAL");
    SqliteSubmissionKeyLog keys;
    c.BeginWrite();
    keys.Record(c, "p1", "gone", "[1]", 100);
    c.Rollback();
    c.BeginWrite();
    keys.Record(c, "p2", "kept", "[2]", 100);  // the next row after one rolled back
    EXPECT_EQ(keys.Find(c, "p1", "gone", 0), std::nullopt);
    EXPECT_EQ(keys.Find(c, "p2", "kept", 0), "[2]");
    EXPECT_EQ(keys.Find(c, "p2", "kept", 101), std::nullopt);  // older than asked for
    EXPECT_EQ(keys.Find(c, "p3", "kept", 0), std::nullopt);    // keys are per owner
    // Past the table's first size, with the oldest rows deleted by retention
    // before it grows: the rest are still found.
    for (int i = 0; i < 3000; ++i) {
        if (i == 1000) c.Query("DELETE FROM submission_keys WHERE create_time_us < 1000");
        keys.Record(c, "p", "k" + std::to_string(i), "[" + std::to_string(i) + "]", i);
    }
    c.Commit();
    EXPECT_EQ(keys.Find(c, "p", "k999", 0), std::nullopt);
    for (int i : {1000, 2048, 2999})
        EXPECT_EQ(keys.Find(c, "p", "k" + std::to_string(i), 0), "[" + std::to_string(i) + "]");
}

// The log picks each row's id itself: a row it did not write that holds
// the next id fails one write, after which it counts from the table again.
TEST_F(SubmissionKeyLog, ARowIdTakenBehindTheLogsBackFailsOneWriteOnly) {
    SqliteConnection c(path, "NORMAL");
    SqliteSubmissionKeyLog keys;
    c.BeginWrite();
    keys.Record(c, "p1", "first", "[1]", 100);
    const int64_t next = c.Query("SELECT MAX(id) + 1 FROM submission_keys").Int(0, 0);
    c.Query("INSERT INTO submission_keys (id, owner_id, idem_key, scores, create_time_us) "
            "VALUES ($1, 'p9', 'elsewhere', '[9]', 100)",
            {next});
    EXPECT_THROW(keys.Record(c, "p2", "second", "[2]", 100), std::exception);
    keys.Record(c, "p2", "second", "[2]", 100);
    c.Commit();
    EXPECT_EQ(keys.Find(c, "p1", "first", 0), "[1]");
    EXPECT_EQ(keys.Find(c, "p2", "second", 0), "[2]");
    EXPECT_EQ(c.Query("SELECT COUNT(*) FROM submission_keys").Int(0, 0), 3);
}

TEST_F(SubmissionKeyLog, LoadFindsEveryStoredKeyOfALargeTable) {
    SqliteConnection c(path, "NORMAL");
    c.Query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000) "
            "INSERT INTO submission_keys (owner_id, idem_key, scores, create_time_us) "
            "SELECT 'p' || (i % 7), 'k' || i, '[' || i || ']', i FROM n");
    SqliteSubmissionKeyLog keys;
    keys.Load(c);
    for (int i : {1, 9999, 10000, 10001, 20000, 20001, 25000})
        EXPECT_EQ(keys.Find(c, "p" + std::to_string(i % 7), "k" + std::to_string(i), 0), "[" + std::to_string(i) + "]")
            << i;
    EXPECT_EQ(keys.Find(c, "p0", "k1", 0), std::nullopt);
}

}  // namespace
}  // namespace server::test

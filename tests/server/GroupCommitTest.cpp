// Score writes through the group committer: ranks agree with the database's
// own count, survive a reopen, and a failing submission in a batch fails alone.
#include "server/src/ScoreCommitter.h"
#include "server/src/SqlStorage.h"
#include "server/src/SqliteConnection.h"
#include "server/src/SqliteSubmissionKeyLog.h"
#include "server/src/StorageError.h"
#include "tests/server/ApiTestBase.h"

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace server::test {
namespace {

class ScoreRanks : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres && !PostgresCluster::Instance().Available())
            GTEST_SKIP() << "PostgreSQL cluster unavailable: " << PostgresCluster::Instance().Reason();
        char pattern[] = "/tmp/wordveil-ranks-test-XXXXXX";
        dir = mkdtemp(pattern);
        url = TestServer::MakeDbUrl(GetParam(), dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    std::string dir, url;
};

// Random best and increment writes with many ties (few scores, few distinct
// times), a new week part way, a late clock, and a reopen of the database in
// the middle: every answered rank is the one the board's records give.
TEST_P(ScoreRanks, AnsweredRanksMatchTheBoardsCountedRanks) {
    std::mt19937 random(11);
    auto storage = Storage::Open(url, {.sqliteSynchronous = "NORMAL"});
    std::map<std::string, int64_t> periodOf;  // the newest week each owner wrote
    for (int step = 0; step < 400; ++step) {
        if (step == 200) {
            storage.reset();  // one server on a file at a time
            storage = Storage::Open(url, {.sqliteSynchronous = "NORMAL"});
        }
        std::string owner = "0a1b2c3d-4e5f-4a6b-8c7d-0000000000" + std::to_string(10 + random() % 30);
        int64_t now = 1000000 * int64_t(step / 4);
        int64_t period = step < 150 ? 100 : (random() % 10 == 0 ? 100 : 200);  // now and then a clock behind
        std::vector<ScoreWrite> writes{
            {"life", owner, 0, ScoreOperator::Best, int64_t(random() % 6), 10, "{}", now},
            {"week", owner, period, ScoreOperator::Increment, int64_t(random() % 3), 7, "{}", now},
        };
        periodOf[owner] = std::max(periodOf[owner], period);
        auto results = storage->SubmitScores(writes);
        ASSERT_EQ(results.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            auto own = storage->ListAround(writes[i].board, i == 0 ? 0 : periodOf[owner], owner, 1);
            ASSERT_EQ(own.size(), 1u) << "step " << step;
            EXPECT_EQ(results[i].score, own[0].score) << "step " << step << " board " << writes[i].board;
            EXPECT_EQ(results[i].rank, own[0].rank) << "step " << step << " board " << writes[i].board;
        }
    }
}

WV_INSTANTIATE_BACKENDS(ScoreRanks);

// Many submissions of a few players at once, so that batches hold the same
// player again and again, with writes that change a record and writes that
// leave it as it is, and a key used twice: each answer is the one the same
// submissions give one at a time, and so are the stored records.
TEST(ScoreCommitter, BatchesWithAPlayerManyTimesAnswerAsOneSubmissionAfterAnother) {
    char pattern[] = "/tmp/wordveil-batch-test-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    std::mt19937 random(5);
    std::vector<std::vector<ScoreWrite>> submissions;
    for (int i = 0; i < 600; ++i) {
        const std::string owner = "0a1b2c3d-4e5f-4a6b-8c7d-00000000000" + std::to_string(random() % 4);
        const int64_t now = 1000000 * int64_t(1 + i / 8);
        const std::string metadata = random() % 10 == 0 ? "{\"displayName\":\"renamed\"}" : "{}";
        submissions.push_back({{"life", owner, 0, ScoreOperator::Best, int64_t(random() % 40), 1000, metadata, now, 5},
                               {"week", owner, 100, ScoreOperator::Increment, int64_t(random() % 3), 30, metadata, now}});
        submissions.back()[0].idempotencyKey = "k" + std::to_string(random() % 500);
    }
    auto open = [&](const std::string& name) {
        return Storage::Open("sqlite:" + dir + "/" + name, {.sqliteSynchronous = "FULL"});
    };
    std::vector<std::vector<ScoreResult>> alone, together(submissions.size());
    {
        auto storage = open("alone");
        for (const auto& writes : submissions) alone.push_back(storage->SubmitScores(writes));
    }
    {
        auto storage = open("together");
        std::atomic<int> failed{0}, answered{0};
        for (size_t i = 0; i < submissions.size(); ++i)
            storage->SubmitScoresAsync(submissions[i], [&, i](std::vector<ScoreResult> r, std::exception_ptr e) {
                if (e) ++failed;
                together[i] = std::move(r);
                ++answered;
            });
        while (answered < int(submissions.size())) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(failed.load(), 0);
        // Batches really formed: far fewer commits than submissions.
        EXPECT_LT(storage->Stats().commits, submissions.size() / 4);
    }
    for (size_t i = 0; i < submissions.size(); ++i) EXPECT_EQ(together[i], alone[i]) << "submission " << i;
    auto records = [&](const std::string& name) {
        SqliteConnection c(dir + "/" + name, "NORMAL");
        auto rows = c.Query("SELECT board, owner_id, period, score, update_order, metadata FROM leaderboard_records "
                            "ORDER BY board, owner_id");
        return rows.rows;
    };
    EXPECT_EQ(records("together"), records("alone"));
    std::filesystem::remove_all(dir);
}

ScoreWrite Best(const std::string& owner, int64_t score, int64_t now) {
    return {"life", owner, 0, ScoreOperator::Best, score, 100, "{}", now};
}

TEST(ScoreCommitter, AFailingSubmissionInABatchFailsAloneAndLeavesNoTrace) {
    char pattern[] = "/tmp/wordveil-commit-test-XXXXXX";
    std::string dir = mkdtemp(pattern);
    std::string path = dir + "/db";
    Storage::Open("sqlite:" + path, {}).reset();  // the schema

    SqliteSubmissionKeyLog keys;
    std::promise<void> slowStarted, release;
    std::shared_future<void> gate = release.get_future().share();
    std::once_flag started;
    auto apply = [&](SqlConnection& c, const std::vector<ScoreWrite>& writes,
                     const ScoreCommitter::RecordBefore& untouched) {
        const ScoreWrite& w = writes.front();
        if (w.ownerId == "slow") {
            std::call_once(started, [&] { slowStarted.set_value(); });
            gate.wait();
        }
        if (w.ownerId == "bad") throw StorageError("refused");
        return SqlStorage::ApplySubmission(c, writes, keys, untouched);
    };
    struct Answer {
        std::promise<std::pair<std::vector<ScoreResult>, bool>> promise;
        std::future<std::pair<std::vector<ScoreResult>, bool>> future = promise.get_future();
    };
    std::map<std::string, Answer> answers;
    int commits = 0;
    {
        ScoreCommitter committer(std::make_unique<SqliteConnection>(path, "NORMAL"), apply, [&] { ++commits; });
        auto submit = [&](const std::string& owner, int64_t score, int64_t now) {
            committer.Submit({Best(owner, score, now)}, [&answers, owner](std::vector<ScoreResult> r, std::exception_ptr e) {
                answers.at(owner).promise.set_value({std::move(r), e != nullptr});
            });
        };
        for (const char* owner : {"slow", "bad", "good1", "good2", "late"}) answers[owner];
        submit("slow", 1, -1);
        slowStarted.get_future().wait();
        // These three queue while the slow write runs, so they join its transaction.
        submit("bad", 50, -2);
        submit("good1", 30, -3);
        submit("good2", 20, -4);
        release.set_value();
        answers["good2"].future.wait();
        submit("late", 25, -5);
    }  // the committer answers everything queued before it stops

    auto result = [&](const std::string& owner) { return answers[owner].future.get(); };
    EXPECT_EQ(result("slow"), std::make_pair(std::vector<ScoreResult>{{1, 1}}, false));
    EXPECT_TRUE(result("bad").second);
    EXPECT_EQ(result("good1"), std::make_pair(std::vector<ScoreResult>{{30, 1}}, false));
    EXPECT_EQ(result("good2"), std::make_pair(std::vector<ScoreResult>{{20, 2}}, false));
    // Had the failed batch reached the index, "bad" would rank above "late".
    EXPECT_EQ(result("late"), std::make_pair(std::vector<ScoreResult>{{25, 2}}, false));
    EXPECT_EQ(commits, 4);  // slow, good1, good2 one by one, then late: the failed batch never committed

    SqliteConnection c(path, "NORMAL");
    auto rows = c.Query("SELECT owner_id FROM leaderboard_records ORDER BY owner_id");
    std::vector<std::string> owners;
    for (size_t i = 0; i < rows.rows.size(); ++i) owners.push_back(rows.Text(i, 0));
    EXPECT_EQ(owners, (std::vector<std::string>{"good1", "good2", "late", "slow"}));
    std::filesystem::remove_all(dir);
}

// With a flush step (the FULL mode: commit without waiting for the disk,
// flush on the second thread) nobody hears of a submission before a flush
// that started after its commit, and a flush that fails is no success.
TEST(ScoreCommitter, AnswersWaitForAFlushAfterTheCommitAndAFailedFlushIsAnError) {
    char pattern[] = "/tmp/wordveil-flush-test-XXXXXX";
    std::string dir = mkdtemp(pattern);
    std::string path = dir + "/db";
    Storage::Open("sqlite:" + path, {}).reset();  // the schema

    std::atomic<int> answered{0};
    std::atomic<bool> failFlush{false};
    std::vector<std::pair<int, int64_t>> atFlush;  // (answers so far, records committed)
    auto flush = [&] {
        SqliteConnection reader(path, "NORMAL");
        atFlush.emplace_back(answered.load(), reader.Query("SELECT COUNT(*) FROM leaderboard_records").Int(0, 0));
        if (failFlush) throw StorageError("flushing failed");
    };
    auto submitAndWait = [&](ScoreCommitter& committer, const std::string& owner) {
        std::promise<bool> failed;
        committer.Submit({Best(owner, 5, -1)}, [&](std::vector<ScoreResult> r, std::exception_ptr e) {
            ++answered;
            failed.set_value(e != nullptr || r.size() != 1);
        });
        return failed.get_future().get();
    };
    {
        SqliteSubmissionKeyLog keys;
        auto apply = [&keys](SqlConnection& c, const std::vector<ScoreWrite>& writes,
                             const ScoreCommitter::RecordBefore& untouched) {
            return SqlStorage::ApplySubmission(c, writes, keys, untouched);
        };
        ScoreCommitter committer(std::make_unique<SqliteConnection>(path, "NORMAL"), apply, [] {}, flush);
        EXPECT_FALSE(submitAndWait(committer, "first"));
        failFlush = true;
        EXPECT_TRUE(submitAndWait(committer, "second"));
    }
    EXPECT_EQ(atFlush, (std::vector<std::pair<int, int64_t>>{{0, 1}, {1, 2}}));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace server::test

// PostgreSQL score commits from two instances at once: ranks answered from
// each instance's copy of the boards agree with the database's own count, and
// a failing submission in a batch fails alone.
#include "server/src/Storage.h"
#include "tests/server/PostgresCluster.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace server::test {
namespace {

std::string Owner(int i) { return "0a1b2c3d-4e5f-4a6b-8c7d-0000000000" + std::to_string(10 + i); }

// Waits for every answer of a run of asynchronous submissions.
class Answers {
public:
    Storage::ScoresDone Expect(std::vector<ScoreResult>* into = nullptr, bool* failed = nullptr) {
        std::lock_guard lock(mutex_);
        ++pending_;
        return [this, into, failed](std::vector<ScoreResult> results, std::exception_ptr error) {
            std::lock_guard lock(mutex_);
            if (into) *into = std::move(results);
            if (failed) *failed = error != nullptr;
            if (error && !failed) ++errors_;
            if (--pending_ == 0) done_.notify_all();
        };
    }
    int Wait() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return pending_ == 0; });
        return errors_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    int pending_ = 0;
    int errors_ = 0;
};

class PostgresCommits : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PostgresCluster::Instance().Available())
            GTEST_SKIP() << "PostgreSQL cluster unavailable: " << PostgresCluster::Instance().Reason();
        url = PostgresCluster::Instance().CreateDatabase();
    }
    std::string url;
};

// Bursts of submissions with many ties, through two instances at once (so
// batches hold the same owner twice and commit out of their start order),
// with a new week part way. Afterwards a submission that changes nothing,
// through either instance, answers the rank the database counts.
TEST_F(PostgresCommits, RanksFromEitherInstanceMatchTheDatabaseAfterConcurrentWrites) {
    std::vector<std::unique_ptr<Storage>> instances;
    for (int i = 0; i < 2; ++i) instances.push_back(Storage::Open(url, {.pgCommitters = 3}));
    constexpr int kOwners = 20;
    std::atomic<int64_t> clock{0};
    std::vector<std::atomic<int64_t>> periodOf(kOwners);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(100 + t);
            for (int burst = 0; burst < 8; ++burst) {
                Answers answers;
                for (int i = 0; i < 12; ++i) {
                    int owner = int(random() % kOwners);
                    int64_t now = clock++ / 3;  // equal times too
                    int64_t period = burst < 4 || random() % 8 == 0 ? 100 : 200;
                    int64_t seen = periodOf[owner].load();
                    while (seen < period && !periodOf[owner].compare_exchange_weak(seen, period)) {
                    }
                    std::vector<ScoreWrite> writes{
                        {"life", Owner(owner), 0, ScoreOperator::Best, int64_t(random() % 6), 10, "{}", now},
                        {"week", Owner(owner), period, ScoreOperator::Increment, int64_t(random() % 3), 7, "{}", now},
                    };
                    instances[random() % 2]->SubmitScoresAsync(writes, answers.Expect());
                }
                ASSERT_EQ(answers.Wait(), 0);
            }
        });
    }
    for (auto& t : threads) t.join();

    for (int owner = 0; owner < kOwners; ++owner) {
        if (periodOf[owner] == 0) continue;
        for (auto& via : instances) {
            std::vector<ScoreWrite> unchanged{
                {"life", Owner(owner), 0, ScoreOperator::Best, 0, 10, "{}", clock++},
                {"week", Owner(owner), periodOf[owner], ScoreOperator::Increment, 0, 7, "{}", clock++},
            };
            auto results = via->SubmitScores(unchanged);
            ASSERT_EQ(results.size(), 2u);
            for (size_t i = 0; i < 2; ++i) {
                auto own = via->ListAround(unchanged[i].board, unchanged[i].period, Owner(owner), 1);
                ASSERT_EQ(own.size(), 1u);
                EXPECT_EQ(results[i].score, own[0].score) << "owner " << owner << " board " << unchanged[i].board;
                EXPECT_EQ(results[i].rank, own[0].rank) << "owner " << owner << " board " << unchanged[i].board;
            }
        }
    }
}

// A write the database refuses (its step leaves the integer range) in the
// middle of a queue of good ones: only it fails, and had it counted, its
// owner would rank first.
TEST_F(PostgresCommits, ARefusedSubmissionFailsAloneAndTheOthersAreRankedWithoutIt) {
    auto storage = Storage::Open(url, {.pgCommitters = 1});
    auto best = [&](int owner, int64_t value, int64_t max, int64_t now) {
        return std::vector<ScoreWrite>{{"life", Owner(owner), 0, ScoreOperator::Best, value, max, "{}", now}};
    };
    ASSERT_EQ(storage->SubmitScores(best(0, -10, 10, 1))[0].score, -10);

    Answers answers;
    std::map<int, std::vector<ScoreResult>> results;
    bool refusedFailed = false;
    for (int owner = 1; owner <= 8; ++owner) {
        storage->SubmitScoresAsync(best(owner, 10 * owner, 100, 10 + owner), answers.Expect(&results[owner]));
        if (owner == 4)
            storage->SubmitScoresAsync(best(0, INT64_MAX, INT64_MAX, 100), answers.Expect(nullptr, &refusedFailed));
    }
    ASSERT_EQ(answers.Wait(), 0);
    EXPECT_TRUE(refusedFailed);
    for (int owner = 1; owner <= 8; ++owner) {
        ASSERT_EQ(results[owner].size(), 1u);
        EXPECT_EQ(results[owner][0].score, 10 * owner);
        auto own = storage->ListAround("life", 0, Owner(owner), 1);
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0].rank, 9 - owner);
        // Ranked when written: only better records written before can be above.
        EXPECT_LE(results[owner][0].rank, own[0].rank);
    }
    auto refused = storage->ListAround("life", 0, Owner(0), 1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].score, -10);
    EXPECT_EQ(refused[0].rank, 9);
    EXPECT_EQ(storage->SubmitScores(best(0, -10, 10, 200))[0].rank, 9);
}

// A key sent twice in quick succession (so likely in one batch) counts once,
// and both answers carry the first's scores; another key counts again.
TEST_F(PostgresCommits, AKeyRepeatedInTheSameQueueCountsOnce) {
    auto storage = Storage::Open(url, {.pgCommitters = 1});
    auto plus = [&](int64_t value, const std::string& key, int64_t now) {
        ScoreWrite w{"week", Owner(1), 1, ScoreOperator::Increment, value, 100, "{}", now};
        w.idempotencyKey = key;
        w.keyNotBeforeUs = now - 1000000;
        return std::vector<ScoreWrite>{w, {"life", Owner(1), 0, ScoreOperator::Best, value, 100, "{}", now}};
    };
    ASSERT_EQ(storage->SubmitScores(plus(1, "warm-up", 10))[0].score, 1);
    Answers answers;
    std::vector<ScoreResult> first, repeat, other;
    storage->SubmitScoresAsync(plus(2, "level-9", 20), answers.Expect(&first));
    storage->SubmitScoresAsync(plus(2, "level-9", 21), answers.Expect(&repeat));
    storage->SubmitScoresAsync(plus(2, "level-10", 22), answers.Expect(&other));
    ASSERT_EQ(answers.Wait(), 0);
    EXPECT_EQ(first, (std::vector<ScoreResult>{{3, 1}, {2, 1}}));
    EXPECT_EQ(repeat, first);
    EXPECT_EQ(other, (std::vector<ScoreResult>{{5, 1}, {2, 1}}));
}

}  // namespace
}  // namespace server::test

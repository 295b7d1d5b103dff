#pragma once
#include "server/src/CommitCounters.h"
#include "server/src/FlushPipeline.h"
#include "server/src/SqlConnection.h"
#include "server/src/RankIndex.h"
#include "server/src/Storage.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <thread>

namespace server {

// A score record as the database holds it after a write.
struct StoredScore {
    int64_t score = 0;
    int64_t updateOrder = 0;
    int64_t period = 0;
    bool replay = false;  // a repeated submission: nothing was written
};

// The one writer of the boards when this process owns the database: a
// thread that takes every submission waiting, applies them in one
// transaction (group commit) and answers each only once that commit has
// returned, i.e. is as durable as the engine's settings make it. Ranks come
// from a RankIndex kept in step with the committed records; a board is read
// into it the first time a write touches it.
//
// A batch that fails is retried one submission at a time, so one bad write
// fails alone. The index only ever takes committed records.
//
// With a `flush` step the commit itself does not wait for the disk: a second
// thread (FlushPipeline) runs `flush` (e.g. fdatasync of the journal) as soon
// as a batch has committed, while the committer ranks it, and answers it once
// that flush is done. Meanwhile the committer runs the statements of every
// submission that arrives in a new transaction, and commits it the moment the
// flush is done (never during one: the disk would see both at once), so a
// submission waits about one flush, not two. A flush covers every batch
// committed before it started.
class ScoreCommitter {
public:
    // A write's record as it stands before the write, where the committer
    // knows it: as last committed, unless a write of the open transaction
    // came to it first (or the index does not hold it). Ask once a write,
    // just before it: the record counts as written from then on.
    using RecordBefore = std::function<std::optional<StoredScore>(const ScoreWrite&)>;
    // Applies one submission's writes, answering one record per write.
    using Apply =
        std::function<std::vector<StoredScore>(SqlConnection&, const std::vector<ScoreWrite>&, const RecordBefore&)>;
    using Done = Storage::ScoresDone;
    static constexpr size_t kMaxBatch = 256;

    // `apply` performs one write in the open transaction on `conn` (the
    // committer's own connection); `committed` runs after every commit;
    // `flush`, when given, makes every commit so far durable and throws when
    // it cannot.
    ScoreCommitter(std::unique_ptr<SqlConnection> conn, Apply apply, std::function<void()> committed,
                   std::function<void()> flush = {});
    // Runs on the committer's connection between two transactions (e.g. a
    // checkpoint that needs no write transaction open); errors are logged.
    void SetBetweenBatches(std::function<void(SqlConnection&)> work) { between_ = std::move(work); }
    // What has been committed so far.
    const CommitCounters& Counters() const { return counters_; }
    // Answers every submission already queued, then stops.
    ~ScoreCommitter();
    ScoreCommitter(const ScoreCommitter&) = delete;
    ScoreCommitter& operator=(const ScoreCommitter&) = delete;

    // `done` runs on the committer's thread.
    void Submit(std::vector<ScoreWrite> writes, Done done);
    // The owner's rank on `board` as last committed, from the index; nothing
    // when the index does not hold the board (no write since start) or the
    // owner. Safe from any thread.
    std::optional<int64_t> RankOf(const std::string& board, const std::string& owner) const;
    // Runs `done` with the results (or the error alone), logging what it throws.
    static void Deliver(const Done& done, std::vector<ScoreResult> results, std::exception_ptr error);

private:
    struct Job {
        std::vector<ScoreWrite> writes;
        Done done;
        std::vector<ScoreResult> results;
    };
    void Loop();
    // One transaction of what is queued and what arrives until the flush
    // of the previous one is done; failed batches go again one by one.
    void Run();
    std::vector<StoredScore> CommitArriving(std::vector<Job>& batch);
    // Asks for the flush of the commit just written (with `flush` only).
    void Committed();
    // Answers `jobs` once the flush of commit `number` is done.
    void HandOver(std::vector<Job>& jobs, uint64_t number);
    // Under mutex_: no flush running or waiting to run.
    bool FlushIdle() const;
    // Commits the writes of `jobs` together and answers the stored records;
    // throws (and changes nothing) when any fails.
    std::vector<StoredScore> Commit(const std::vector<Job*>& jobs);
    // Takes committed records into the index and fills the jobs' results.
    void Rank(const std::vector<Job*>& jobs, const std::vector<StoredScore>& stored);
    void LoadBoard(SqlConnection& c, const std::string& board);
    std::optional<StoredScore> Untouched(const ScoreWrite& w);
    static void Answer(Job& job, std::exception_ptr error);

    std::unique_ptr<SqlConnection> conn_;
    Apply apply_;
    RecordBefore untouched_;
    std::function<void()> committed_;
    std::function<void(SqlConnection&)> between_;
    CommitCounters counters_;
    RankIndex index_;
    // The committer's thread changes the index under a unique lock; readers
    // of other threads take it shared.
    mutable std::shared_mutex indexMutex_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    uint64_t lastCommit_ = 0;  // the flush number of the last commit (committer's thread)
    uint64_t transaction_ = 0;  // counts the committer's transactions, for Untouched
    std::unique_ptr<FlushPipeline> flusher_;  // with `flush` only; wakes wake_ when idle
    std::thread thread_;
};

}  // namespace server

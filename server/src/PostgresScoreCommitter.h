#pragma once
#include "server/src/PostgresBoardMirror.h"
#include "server/src/CommitCounters.h"
#include "server/src/PostgresConnection.h"
#include "server/src/Storage.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace server {

// Group commit for PostgreSQL, where other instances write the same boards:
// a few threads, each with its own connection, take every submission
// waiting and run them as one transaction in libpq pipeline mode, a couple
// of round trips per batch instead of several per submission. Ranks come
// from the instance's copy of the boards (PostgresBoardMirror), which each
// batch first brings up to what every instance has committed. Writes are
// applied in (board, owner) order, so two batches never wait on each other
// in a circle. A batch that fails is retried one submission at a time.
class PostgresScoreCommitter {
public:
    using Connect = std::function<std::unique_ptr<PostgresConnection>()>;
    static constexpr size_t kMaxBatch = 256;

    PostgresScoreCommitter(Connect connect, int threads);
    // Answers every submission already queued, then stops.
    ~PostgresScoreCommitter();
    PostgresScoreCommitter(const PostgresScoreCommitter&) = delete;
    PostgresScoreCommitter& operator=(const PostgresScoreCommitter&) = delete;

    // `done` runs on a committer thread.
    void Submit(std::vector<ScoreWrite> writes, Storage::ScoresDone done);
    StorageStats Stats() const;

private:
    struct Job {
        std::vector<ScoreWrite> writes;
        Storage::ScoresDone done;
        std::vector<ScoreResult> results;
        bool replay = false;  // its idempotency key was used before
    };
    void Loop(Connect connect);
    void Run(PostgresConnection& c, std::vector<Job>& batch);
    using Statement = PostgresConnection::Statement;
    // The keyed jobs of a batch, and of those claimed (not repeats within
    // the batch) by key lifetime.
    struct Claims {
        std::vector<Job*> keyed;
        std::map<int64_t, std::vector<Job*>> byLifetime;
    };
    // One transaction for all of `jobs`; throws (nothing committed) on failure.
    void Commit(PostgresConnection& c, const std::vector<Job*>& jobs);
    // Resets the jobs' answers, marks repeats within the batch and adds the
    // claim statements of the others to `round`.
    static Claims ClaimKeys(const std::vector<Job*>& jobs, std::vector<Statement>& round);
    // Marks as replays the claimed jobs whose key the claims' answers lack.
    static void TakeClaims(const Claims& claims, std::span<const SqlRows> answers);
    // Stores the keys' scores as the owners' records now hold them, or as
    // the jobs' results give them; nothing when no key needs storing.
    static std::optional<Statement> KeyScoresFromRecords(const std::vector<Job*>& keyed);
    static std::optional<Statement> KeyScoresFromResults(const std::vector<Job*>& keyed);
    // After the commit: the stored scores of replays, ranked as they stand.
    void AnswerReplays(PostgresConnection& c, const std::vector<Job*>& jobs);
    static void Answer(Job& job, std::exception_ptr error);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    CommitCounters counters_;
    PostgresBoardMirror mirror_;
    std::vector<std::thread> threads_;
};

}  // namespace server

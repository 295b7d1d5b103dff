#include "server/src/ScoreCommitter.h"

#include "server/src/ServerLog.h"

namespace server {

ScoreCommitter::ScoreCommitter(ConnectionPool& pool, Apply apply, std::function<void()> committed)
    : pool_(pool), apply_(std::move(apply)), committed_(std::move(committed)), thread_([this] { Loop(); }) {}

ScoreCommitter::~ScoreCommitter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ScoreCommitter::Submit(std::vector<ScoreWrite> writes, Done done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{std::move(writes), std::move(done), {}});
    }
    wake_.notify_one();
}

void ScoreCommitter::Loop() {
    std::vector<Job> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping with nothing left
            // Whatever arrived while the last commit was flushing goes in
            // this one: no waiting to fill a batch.
            while (!queue_.empty() && batch.size() < kMaxBatch) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        Run(batch);
        batch.clear();
    }
}

void ScoreCommitter::Run(std::vector<Job>& batch) {
    std::vector<Job*> all;
    for (auto& job : batch) all.push_back(&job);
    std::vector<StoredScore> stored;
    try {
        stored = Commit(all);
    } catch (...) {
        if (batch.size() == 1) return Answer(batch.front(), std::current_exception());
        for (auto& job : batch) {
            try {
                auto one = Commit({&job});
                Rank({&job}, one);
            } catch (...) {
                Answer(job, std::current_exception());
                continue;
            }
            Answer(job, nullptr);
        }
        return;
    }
    // Committed: whatever happens now, the batch is never written again.
    std::exception_ptr error;
    try {
        Rank(all, stored);
    } catch (...) {
        error = std::current_exception();
    }
    for (auto& job : batch) Answer(job, error);
}

std::vector<StoredScore> ScoreCommitter::Commit(const std::vector<Job*>& jobs) {
    auto c = pool_.Acquire();
    std::vector<StoredScore> stored;
    c->BeginWrite();
    try {
        for (const Job* job : jobs)
            for (const auto& w : job->writes) {
                if (!index_.Has(w.board)) LoadBoard(*c, w.board);
                stored.push_back(apply_(*c, w));
            }
        c->Commit();
    } catch (...) {
        c->Rollback();
        throw;
    }
    committed_();
    return stored;
}

void ScoreCommitter::Rank(const std::vector<Job*>& jobs, const std::vector<StoredScore>& stored) {
    // Ranks as if the submissions had committed one after another.
    size_t next = 0;
    try {
    for (Job* job : jobs) {
        job->results.clear();
        for (const auto& w : job->writes) {
            const StoredScore& s = stored[next++];
            index_.Put(w.board, w.ownerId, s.period, s.score, s.updateOrder);
            job->results.push_back({s.score, index_.Rank(w.board, w.ownerId)});
        }
    }
    } catch (...) {
        // The index may have missed a committed record: read those boards again.
        for (Job* job : jobs)
            for (const auto& w : job->writes) index_.Forget(w.board);
        throw;
    }
}

// Runs inside the transaction, before its first write to `board`, so the
// index starts from the board as last committed.
void ScoreCommitter::LoadBoard(SqlConnection& c, const std::string& board) {
    auto rows = c.Query("SELECT owner_id, period, score, update_order FROM leaderboard_records WHERE board = $1",
                        {board});
    index_.Track(board);
    for (size_t i = 0; i < rows.rows.size(); ++i)
        index_.Put(board, rows.Text(i, 0), rows.Int(i, 1), rows.Int(i, 2), rows.Int(i, 3));
}

void ScoreCommitter::Answer(Job& job, std::exception_ptr error) {
    try {
        job.done(error ? std::vector<ScoreResult>{} : std::move(job.results), error);
    } catch (const std::exception& e) {
        ServerLog::Error(std::string("answering a score submission failed: ") + e.what());
    } catch (...) {
        ServerLog::Error("answering a score submission failed");
    }
}

}  // namespace server

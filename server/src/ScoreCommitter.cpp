#include "server/src/ScoreCommitter.h"

#include "server/src/ServerLog.h"

namespace server {

ScoreCommitter::ScoreCommitter(std::unique_ptr<SqlConnection> conn, Apply apply, std::function<void()> committed,
                               std::function<void()> flush)
    : conn_(std::move(conn)), apply_(std::move(apply)), committed_(std::move(committed)), flush_(std::move(flush)) {
    if (flush_) flusher_ = std::thread([this] { FlushLoop(); });
    thread_ = std::thread([this] { Loop(); });
}

ScoreCommitter::~ScoreCommitter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (!flusher_.joinable()) return;
    {
        std::lock_guard lock(flushMutex_);
        flushStopping_ = true;
    }
    flushWake_.notify_all();
    flusher_.join();
}

void ScoreCommitter::FlushLoop() {
    std::vector<Job> jobs;
    for (;;) {
        {
            std::unique_lock lock(flushMutex_);
            flushWake_.wait(lock, [&] { return flushStopping_ || !flushQueue_.empty(); });
            if (flushQueue_.empty()) return;
            jobs.swap(flushQueue_);
            flushing_ = true;
        }
        // Every job here committed before this flush started.
        std::exception_ptr error;
        try {
            flush_();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(flushMutex_);
            flushing_ = false;
        }
        flushIdle_.notify_all();
        for (auto& job : jobs) Answer(job, error);
        jobs.clear();
    }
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
    // Committed jobs go to the flusher; failed ones are answered at once.
    std::vector<Job> toFlush;
    auto committedOk = [&](Job& job) {
        if (!flush_) return Answer(job, nullptr);
        toFlush.push_back(std::move(job));
    };
    auto handOver = [&] {
        if (toFlush.empty()) return;
        {
            std::lock_guard lock(flushMutex_);
            for (auto& job : toFlush) flushQueue_.push_back(std::move(job));
        }
        flushWake_.notify_one();
    };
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
            committedOk(job);
        }
        return handOver();
    }
    // Committed: whatever happens now, the batch is never written again.
    std::exception_ptr error;
    try {
        Rank(all, stored);
    } catch (...) {
        error = std::current_exception();
    }
    for (auto& job : batch) {
        if (error) Answer(job, error);
        else committedOk(job);
    }
    handOver();
}

std::vector<StoredScore> ScoreCommitter::Commit(const std::vector<Job*>& jobs) {
    SqlConnection* c = conn_.get();
    std::vector<StoredScore> stored;
    c->BeginWrite();
    try {
        for (const Job* job : jobs)
            for (const auto& w : job->writes) {
                if (!index_.Has(w.board)) LoadBoard(*c, w.board);
                stored.push_back(apply_(*c, w));
            }
        if (flush_) {
            // Writing the commit while a flush runs would make the flush chase
            // the new pages (and the writer wait on pages under write-back):
            // the statements ran meanwhile, the commit waits for the flush.
            std::unique_lock lock(flushMutex_);
            flushIdle_.wait(lock, [&] { return !flushing_ && flushQueue_.empty(); });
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

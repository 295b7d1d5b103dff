#include "server/src/ScoreCommitter.h"

#include "server/src/ServerLog.h"

namespace server {

ScoreCommitter::ScoreCommitter(std::unique_ptr<SqlConnection> conn, Apply apply, std::function<void()> committed,
                               std::function<void()> flush)
    : conn_(std::move(conn)),
      apply_(std::move(apply)),
      untouched_([this](const ScoreWrite& w) { return Untouched(w); }),
      committed_(std::move(committed)) {
    if (flush) {
        flusher_ = std::make_unique<FlushPipeline>(std::move(flush), [this] {
            std::lock_guard lock(mutex_);
            wake_.notify_all();
        });
    }
    thread_ = std::thread([this] { Loop(); });
}

ScoreCommitter::~ScoreCommitter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    flusher_.reset();  // flushes and answers what it holds
}

bool ScoreCommitter::FlushIdle() const { return !flusher_ || flusher_->Idle(); }

void ScoreCommitter::Submit(std::vector<ScoreWrite> writes, Done done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{std::move(writes), std::move(done), {}});
    }
    wake_.notify_all();
}

void ScoreCommitter::Loop() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping with nothing left
        }
        Run();
    }
}

void ScoreCommitter::Run() {
    std::vector<Job> batch;
    std::vector<StoredScore> stored;
    try {
        stored = CommitArriving(batch);
    } catch (...) {
        // Nothing of the batch is in: each submission again on its own.
        for (auto& job : batch) {
            std::vector<Job> one;
            try {
                auto records = Commit({&job});
                Rank({&job}, records);
            } catch (...) {
                Answer(job, std::current_exception());
                continue;
            }
            if (!flusher_) {
                Answer(job, nullptr);
                continue;
            }
            one.push_back(std::move(job));
            HandOver(one, lastCommit_);
        }
        return;
    }
    // Committed: whatever happens now, the batch is never written again.
    const uint64_t number = lastCommit_;
    std::vector<Job*> all;
    for (auto& job : batch) all.push_back(&job);
    std::exception_ptr error;
    try {
        Rank(all, stored);
    } catch (...) {
        error = std::current_exception();
    }
    if (!flusher_ || error) {
        for (auto& job : batch) Answer(job, error);
        return;
    }
    HandOver(batch, number);
}

void ScoreCommitter::Committed() {
    if (flusher_) lastCommit_ = flusher_->Committed();
}

void ScoreCommitter::HandOver(std::vector<Job>& jobs, uint64_t number) {
    if (jobs.empty()) return;
    auto held = std::make_shared<std::vector<Job>>(std::move(jobs));
    flusher_->Hand(number, [held](std::exception_ptr error) {
        for (auto& job : *held) Answer(job, error);
    });
}

std::vector<StoredScore> ScoreCommitter::CommitArriving(std::vector<Job>& batch) {
    SqlConnection* c = conn_.get();
    if (between_) {
        try {
            between_(*c);
        } catch (const std::exception& e) {
            ServerLog::Warning(std::string("between score batches: ") + e.what());
        }
    }
    std::vector<StoredScore> stored;
    c->BeginWrite();
    ++transaction_;
    try {
        for (;;) {
            size_t first = batch.size();
            {
                std::unique_lock lock(mutex_);
                // Writing the commit while a flush runs would make the flush
                // chase the new pages (and the writer wait on pages under
                // write-back): until the flush is done, take in what arrives.
                wake_.wait(lock, [&] { return !queue_.empty() || FlushIdle() || batch.size() >= kMaxBatch; });
                while (!queue_.empty() && batch.size() < kMaxBatch) {
                    batch.push_back(std::move(queue_.front()));
                    queue_.pop_front();
                }
                if (first == batch.size()) {
                    if (FlushIdle()) break;
                    // A full batch waits for the flush without taking more.
                    wake_.wait(lock, [&] { return FlushIdle(); });
                    break;
                }
            }
            for (size_t i = first; i < batch.size(); ++i) {
                for (const auto& w : batch[i].writes)
                    if (!index_.Has(w.board)) LoadBoard(*c, w.board);
                for (auto& s : apply_(*c, batch[i].writes, untouched_)) stored.push_back(s);
            }
        }
        c->Commit();
    } catch (...) {
        c->Rollback();
        throw;
    }
    Committed();
    counters_.Note(batch.size());
    committed_();
    return stored;
}

std::vector<StoredScore> ScoreCommitter::Commit(const std::vector<Job*>& jobs) {
    SqlConnection* c = conn_.get();
    std::vector<StoredScore> stored;
    c->BeginWrite();
    ++transaction_;
    try {
        for (const Job* job : jobs) {
            for (const auto& w : job->writes)
                if (!index_.Has(w.board)) LoadBoard(*c, w.board);
            for (auto& s : apply_(*c, job->writes, untouched_)) stored.push_back(s);
        }
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return FlushIdle(); });
        }
        c->Commit();
    } catch (...) {
        c->Rollback();
        throw;
    }
    Committed();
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
            std::unique_lock lock(indexMutex_);
            if (!s.replay) index_.Put(w.board, w.ownerId, s.period, s.score, s.updateOrder);
            job->results.push_back({s.score, index_.Rank(w.board, w.ownerId)});
        }
    }
    } catch (...) {
        // The index may have missed a committed record: read those boards again.
        std::unique_lock lock(indexMutex_);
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
    std::unique_lock lock(indexMutex_);
    index_.Track(board);
    for (size_t i = 0; i < rows.rows.size(); ++i)
        index_.Put(board, rows.Text(i, 0), rows.Int(i, 1), rows.Int(i, 2), rows.Int(i, 3));
}

std::optional<StoredScore> ScoreCommitter::Untouched(const ScoreWrite& w) {
    std::unique_lock lock(indexMutex_);
    auto record = index_.Claim(w.board, w.ownerId, transaction_);
    if (!record) return std::nullopt;
    return StoredScore{record->score, record->updateOrder, record->period};
}

std::optional<int64_t> ScoreCommitter::RankOf(const std::string& board, const std::string& owner) const {
    std::shared_lock lock(indexMutex_);
    if (!index_.Has(board)) return std::nullopt;
    const int64_t rank = index_.Rank(board, owner);
    if (rank <= 0) return std::nullopt;
    return rank;
}

void ScoreCommitter::Answer(Job& job, std::exception_ptr error) { Deliver(job.done, std::move(job.results), error); }

void ScoreCommitter::Deliver(const Done& done, std::vector<ScoreResult> results, std::exception_ptr error) {
    try {
        done(error ? std::vector<ScoreResult>{} : std::move(results), error);
    } catch (const std::exception& e) {
        ServerLog::Error(std::string("answering a score submission failed: ") + e.what());
    } catch (...) {
        ServerLog::Error("answering a score submission failed");
    }
}

}  // namespace server

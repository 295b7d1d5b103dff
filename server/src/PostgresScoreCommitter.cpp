#include "server/src/PostgresScoreCommitter.h"

#include "server/src/ScoreCommitter.h"
#include "server/src/SqlStorage.h"
#include "server/src/StorageError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <numeric>

namespace server {
namespace {
const std::string kClaimKey =
    "INSERT INTO submission_keys (owner_id, idem_key, scores, create_time_us) VALUES ($1, $2, '', $3) "
    "ON CONFLICT (owner_id, idem_key) DO UPDATE SET scores = '', create_time_us = excluded.create_time_us "
    "WHERE submission_keys.create_time_us < $4 RETURNING 1";
// Stores the scores of the owner's records on the given boards ($3, $4 ...)
// as the key's JSON list.
const std::string& KeyScoresSql(size_t boards) {
    static thread_local std::map<size_t, std::string> made;
    auto it = made.find(boards);
    if (it != made.end()) return it->second;
    std::string list;
    for (size_t i = 0; i < boards; ++i)
        list += std::string(i ? ", " : "") + "(SELECT score FROM leaderboard_records WHERE board = $" +
                std::to_string(i + 3) + " AND owner_id = $1)";
    return made.emplace(boards, "UPDATE submission_keys SET scores = '[' || concat_ws(',', " + list +
                                    ") || ']' WHERE owner_id = $1 AND idem_key = $2")
        .first->second;
}
const std::string kStoredScores = "SELECT scores FROM submission_keys WHERE owner_id = $1 AND idem_key = $2";
}  // namespace

PostgresScoreCommitter::PostgresScoreCommitter(Connect connect, int threads) {
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this, connect] { Loop(connect); });
}

PostgresScoreCommitter::~PostgresScoreCommitter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void PostgresScoreCommitter::Submit(std::vector<ScoreWrite> writes, Storage::ScoresDone done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{std::move(writes), std::move(done), {}, false});
    }
    wake_.notify_one();
}

StorageStats PostgresScoreCommitter::Stats() const {
    StorageStats stats;
    stats.commits = commits_;
    stats.committedSubmissions = committed_;
    uint64_t running = 0;
    for (const auto& b : buckets_) stats.batchSizeCounts.push_back(running += b);
    return stats;
}

void PostgresScoreCommitter::Loop(Connect connect) {
    std::unique_ptr<PostgresConnection> conn;
    for (;;) {
        std::vector<Job> batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            while (!queue_.empty() && batch.size() < kMaxBatch) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        try {
            if (!conn || !conn->Healthy()) conn = connect();
        } catch (...) {
            for (auto& job : batch) Answer(job, std::current_exception());
            continue;
        }
        Run(*conn, batch);
    }
}

void PostgresScoreCommitter::Run(PostgresConnection& c, std::vector<Job>& batch) {
    std::vector<Job*> all;
    for (auto& job : batch) all.push_back(&job);
    try {
        Commit(c, all);
    } catch (...) {
        c.Rollback();
        if (batch.size() == 1) return Answer(batch[0], std::current_exception());
        // Nothing of the batch is in: each submission again on its own.
        for (auto& job : batch) {
            std::vector<Job> one;
            one.push_back(std::move(job));
            Run(c, one);
        }
        return;
    }
    try {
        AnswerReplays(c, all);
    } catch (...) {
        for (auto* job : all)
            if (job->replay) Answer(*job, std::current_exception());
        for (auto* job : all)
            if (!job->replay) Answer(*job, nullptr);
        return;
    }
    for (auto& job : batch) Answer(job, nullptr);
}

void PostgresScoreCommitter::Commit(PostgresConnection& c, const std::vector<Job*>& jobs) {
    using Statement = PostgresConnection::Statement;
    std::vector<Statement> round{{"BEGIN", {}}};
    // The boards this instance has not read yet, then what every instance
    // committed since the last read, before anything of the batch is written.
    std::vector<std::string> boards;
    for (Job* job : jobs)
        for (const auto& w : job->writes) boards.push_back(w.board);
    std::sort(boards.begin(), boards.end());
    boards.erase(std::unique(boards.begin(), boards.end()), boards.end());
    std::vector<std::string> loads = mirror_.ToLoad(boards);
    for (const auto& board : loads) round.push_back({PostgresBoardMirror::LoadSql(), {board}});
    const size_t catchUp = round.size();
    round.push_back({PostgresBoardMirror::CatchUpSql(), {mirror_.Horizon()}});
    // Keys next, in owner order: a key is claimed by inserting it (a repeat
    // from another instance waits for the first to commit, then sees it).
    std::vector<Job*> keyed;
    for (Job* job : jobs) {
        job->replay = false;
        job->results.assign(job->writes.size(), {});
        if (!job->writes.empty() && !job->writes[0].idempotencyKey.empty()) keyed.push_back(job);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Job* a, const Job* b) {
        return std::tie(a->writes[0].ownerId, a->writes[0].idempotencyKey) <
               std::tie(b->writes[0].ownerId, b->writes[0].idempotencyKey);
    });
    for (Job* job : keyed) {
        const ScoreWrite& w = job->writes[0];
        round.push_back({kClaimKey, {w.ownerId, w.idempotencyKey, w.nowUs, w.keyNotBeforeUs}});
    }
    auto first = c.Pipeline(round);
    for (size_t i = 0; i < loads.size(); ++i) mirror_.Load(loads[i], first[i + 1]);
    mirror_.CatchUp(first[catchUp]);
    for (size_t i = 0; i < keyed.size(); ++i) keyed[i]->replay = first[catchUp + 1 + i].Empty();
    round.clear();
    // Then every write of the others, in (board, owner) order.
    struct Ref {
        Job* job;
        size_t write;
    };
    std::vector<Ref> refs;
    for (Job* job : jobs)
        if (!job->replay)
            for (size_t i = 0; i < job->writes.size(); ++i) refs.push_back({job, i});
    std::stable_sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) {
        const ScoreWrite& x = a.job->writes[a.write];
        const ScoreWrite& y = b.job->writes[b.write];
        return std::tie(x.board, x.ownerId) < std::tie(y.board, y.ownerId);
    });
    for (const Ref& r : refs) {
        auto st = SqlStorage::UpsertStatement(r.job->writes[r.write]);
        static thread_local std::map<const std::string*, std::string> stamped;
        auto it = stamped.find(&st.sql);
        if (it == stamped.end()) it = stamped.emplace(&st.sql, PostgresBoardMirror::Stamped(st.sql)).first;
        round.push_back({it->second, std::move(st.params)});
    }
    // The keys' stored scores are read back from the records in the same
    // round trip (for a player with two submissions in one batch, both keys
    // get the scores after the second).
    for (Job* job : keyed) {
        if (job->replay) continue;
        std::vector<SqlParam> params{job->writes[0].ownerId, job->writes[0].idempotencyKey};
        for (const auto& w : job->writes) params.push_back(w.board);
        round.push_back({KeyScoresSql(job->writes.size()), std::move(params)});
    }
    round.push_back({"COMMIT", {}});
    auto rows = c.Pipeline(round);
    // Durable: into this instance's copy, each ranked as it stood right
    // after its own write.
    std::vector<PostgresBoardMirror::Version> versions;
    for (size_t i = 0; i < refs.size(); ++i) {
        const SqlRows& row = rows[i];
        if (row.Empty()) throw StorageError("score write answered no record");
        const ScoreWrite& w = refs[i].job->writes[refs[i].write];
        versions.push_back({w.board, w.ownerId, row.Int(0, 2), row.Int(0, 0), row.Int(0, 1), row.Int(0, 3)});
    }
    auto ranks = mirror_.PutAndRank(versions);
    for (size_t i = 0; i < refs.size(); ++i) refs[i].job->results[refs[i].write] = {versions[i].score, ranks[i]};
    ++commits_;
    committed_ += jobs.size();
    size_t bucket = 0;
    while (bucket + 1 < std::size(buckets_) && (size_t(1) << bucket) < jobs.size()) ++bucket;
    ++buckets_[bucket];
}

void PostgresScoreCommitter::AnswerReplays(PostgresConnection& c, const std::vector<Job*>& jobs) {
    using Statement = PostgresConnection::Statement;
    std::vector<Statement> round;
    std::vector<Job*> replays;
    for (Job* job : jobs) {
        if (!job->replay) continue;
        replays.push_back(job);
        round.push_back({kStoredScores, {job->writes[0].ownerId, job->writes[0].idempotencyKey}});
    }
    if (round.empty()) return;
    auto rows = c.Pipeline(round);
    for (size_t j = 0; j < replays.size(); ++j) {
        Job* job = replays[j];
        auto scores = nlohmann::json::parse(rows[j].Text(0, 0), nullptr, false);
        for (size_t i = 0; i < job->writes.size(); ++i) {
            int64_t score = scores.is_array() && i < scores.size() ? scores[i].get<int64_t>() : 0;
            job->results[i] = {score, mirror_.Rank(job->writes[i].board, job->writes[i].ownerId)};
        }
    }
}

void PostgresScoreCommitter::Answer(Job& job, std::exception_ptr error) {
    ScoreCommitter::Deliver(job.done, std::move(job.results), error);
}

}  // namespace server

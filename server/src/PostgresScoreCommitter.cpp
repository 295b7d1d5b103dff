/*
 * Turns queued submissions into batches and commits each in one transaction. Submit queues a job,
 * a Loop thread takes what is waiting, and Run calls Commit, then AnswerReplays for jobs whose key
 * was used before, then Answer. Commit sends two pipelines, or three when one owner has several
 * submissions: read others' changes and claim keys, write scores, and store the keys' scores.
 * Threads share the queue under mutex_ and the mirror under its own lock; a batch and its
 * connection belong to one thread.
 */
#include "server/src/PostgresScoreCommitter.h"

#include "server/src/ScoreCommitter.h"
#include "server/src/SqlStorage.h"
#include "server/src/StorageError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace server {
namespace {
// Claims the keys ($1 owners, $2 keys, $3 times: arrays) not used within
// $4 microseconds before their time; answers the ones claimed. Inserted in
// (owner, key) order, as every batch does.
const std::string kClaimKeys =
    "INSERT INTO submission_keys (owner_id, idem_key, scores, create_time_us) "
    "SELECT o, k, '', t FROM unnest($1::text[], $2::text[], $3::int8[]) AS v(o, k, t) ORDER BY o, k "
    "ON CONFLICT (owner_id, idem_key) DO UPDATE SET scores = '', create_time_us = excluded.create_time_us "
    "WHERE submission_keys.create_time_us < excluded.create_time_us - $4 RETURNING owner_id, idem_key";
// Stores each key's scores ($1 owners, $2 keys, $3 boards, $4 the write's
// place in its submission: one element per write) as the JSON list of its
// owner's records on those boards.
const std::string kKeyScores =
    "UPDATE submission_keys s SET scores = v.scores FROM (SELECT x.o, x.k, "
    "'[' || string_agg(r.score::text, ',' ORDER BY x.i) || ']' AS scores "
    "FROM unnest($1::text[], $2::text[], $3::text[], $4::int8[]) AS x(o, k, b, i) "
    "JOIN leaderboard_records r ON r.board = x.b AND r.owner_id = x.o GROUP BY x.o, x.k) v "
    "WHERE s.owner_id = v.o AND s.idem_key = v.k";
// Stores each key's scores as given ($1 owners, $2 keys, $3 JSON lists).
const std::string kKeyScoresGiven =
    "UPDATE submission_keys s SET scores = v.l FROM unnest($1::text[], $2::text[], $3::text[]) AS v(o, k, l) "
    "WHERE s.owner_id = v.o AND s.idem_key = v.k";
const std::string kStoredScores = "SELECT scores FROM submission_keys WHERE owner_id = $1 AND idem_key = $2";
}  // namespace

PostgresScoreCommitter::PostgresScoreCommitter(Connect connect, int threads) {
    // At least one thread runs even for 0 or less. Each may start at once and use the queue and
    // mirror, so threads_ must stay the last member, built after them.
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this, connect] { Loop(connect); });
}

PostgresScoreCommitter::~PostgresScoreCommitter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a thread that has just found the queue empty can't miss it and
        // sleep on.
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
    counters_.Fill(stats);
    return stats;
}

void PostgresScoreCommitter::Loop(Connect connect) {
    std::unique_ptr<PostgresConnection> conn;
    for (;;) {
        std::vector<Job> batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // An empty queue here means stopping_ is set; while jobs remain the thread goes on,
            // which is how shutdown drains the queue.
            if (queue_.empty()) return;
            // Takes what is there without waiting for more, so batches grow with load: of 300
            // waiting submissions one thread takes 256 and 44 stay for the next turn.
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
        // A single submission gets its error, which also ends the recursion: a failed batch of 40
        // becomes 40 batches of one, so one bad submission fails alone.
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
        // The transaction is committed by now, so the error goes to the replays alone; giving it
        // to the rest would report stored writes as failed.
        for (auto* job : all)
            if (job->replay) Answer(*job, std::current_exception());
        for (auto* job : all)
            if (!job->replay) Answer(*job, nullptr);
        return;
    }
    for (auto& job : batch) Answer(job, nullptr);
}

PostgresScoreCommitter::Claims PostgresScoreCommitter::ClaimKeys(const std::vector<Job*>& jobs,
                                                                 std::vector<Statement>& round) {
    // A key is claimed by inserting it (a repeat from another instance waits
    // for the first to commit, then sees it; a repeat within the batch is a
    // replay of the first), in one statement per key lifetime.
    Claims claims;
    std::set<std::pair<std::string_view, std::string_view>> keys;
    for (Job* job : jobs) {
        job->replay = false;
        job->results.assign(job->writes.size(), {});
        // The first write's owner and key stand for the whole submission. Without a key it is
        // written each time and can't be a replay.
        if (job->writes.empty() || job->writes[0].idempotencyKey.empty()) continue;
        const ScoreWrite& w = job->writes[0];
        claims.keyed.push_back(job);
        // PostgreSQL rejects an upsert that touches one row twice, so a repeated key must not
        // reach the claim. The lifetime is the span from keyNotBeforeUs to nowUs: with 2000000 and
        // 5000000 it is 3000000, so a key stored at 1500000 is claimed anew and one stored at
        // 2500000 is a replay.
        if (keys.insert({w.ownerId, w.idempotencyKey}).second)
            claims.byLifetime[w.nowUs - w.keyNotBeforeUs].push_back(job);
        else
            job->replay = true;
    }
    // The lifetime is one parameter for the whole statement, hence a statement for each distinct
    // value. Element n of the three arrays belongs to the same job.
    for (const auto& [lifetime, claimed] : claims.byLifetime) {
        std::vector<std::string_view> owners, ids;
        std::vector<int64_t> times;
        for (Job* job : claimed) {
            owners.push_back(job->writes[0].ownerId);
            ids.push_back(job->writes[0].idempotencyKey);
            times.push_back(job->writes[0].nowUs);
        }
        round.push_back({kClaimKeys, {PostgresConnection::ArrayLiteral(owners), PostgresConnection::ArrayLiteral(ids),
                                      PostgresConnection::ArrayLiteral(times), lifetime}});
    }
    return claims;
}

void PostgresScoreCommitter::TakeClaims(const Claims& claims, std::span<const SqlRows> answers) {
    std::set<std::pair<std::string, std::string>> claimed;
    for (const SqlRows& rows : answers)
        for (size_t row = 0; row < rows.rows.size(); ++row) claimed.insert({rows.Text(row, 0), rows.Text(row, 1)});
    // RETURNING lists only rows inserted or updated, so a key that is absent was used within its
    // lifetime. Repeats within the batch aren't in byLifetime and keep the replay mark from
    // ClaimKeys.
    for (const auto& entry : claims.byLifetime)
        for (Job* job : entry.second)
            job->replay = !claimed.count({job->writes[0].ownerId, job->writes[0].idempotencyKey});
}

std::optional<PostgresConnection::Statement> PostgresScoreCommitter::KeyScoresFromRecords(
    const std::vector<Job*>& keyed) {
    std::vector<std::string_view> owners, ids, boards;
    std::vector<int64_t> places;
    for (Job* job : keyed) {
        // A replay's key holds the scores of its first use, which must not be overwritten.
        if (job->replay) continue;
        for (size_t i = 0; i < job->writes.size(); ++i) {
            owners.push_back(job->writes[0].ownerId);
            ids.push_back(job->writes[0].idempotencyKey);
            boards.push_back(job->writes[i].board);
            places.push_back(static_cast<int64_t>(i));
        }
    }
    if (owners.empty()) return std::nullopt;
    // Has to run after the upserts in the same transaction, so that the join sees the new records.
    // A key with writes to two boards whose records hold 70 and 40 gets [70,40], in the order of
    // the places.
    return Statement{kKeyScores, {PostgresConnection::ArrayLiteral(owners), PostgresConnection::ArrayLiteral(ids),
                                  PostgresConnection::ArrayLiteral(boards), PostgresConnection::ArrayLiteral(places)}};
}

std::optional<PostgresConnection::Statement> PostgresScoreCommitter::KeyScoresFromResults(
    const std::vector<Job*>& keyed) {
    std::vector<std::string> lists;
    std::vector<std::string_view> owners, ids;
    for (Job* job : keyed) {
        if (job->replay) continue;
        nlohmann::json scores = nlohmann::json::array();
        for (const auto& r : job->results) scores.push_back(r.score);
        lists.push_back(scores.dump());
        owners.push_back(job->writes[0].ownerId);
        ids.push_back(job->writes[0].idempotencyKey);
    }
    if (owners.empty()) return std::nullopt;
    // The views are made once lists is complete, since its growth would move the strings they
    // point to.
    std::vector<std::string_view> listViews(lists.begin(), lists.end());
    return Statement{kKeyScoresGiven, {PostgresConnection::ArrayLiteral(owners), PostgresConnection::ArrayLiteral(ids),
                                       PostgresConnection::ArrayLiteral(listViews)}};
}

void PostgresScoreCommitter::Commit(PostgresConnection& c, const std::vector<Job*>& jobs) {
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
    // Answers come back by position: with two loads, BEGIN is 0, the loads 1 and 2, the catch-up 3
    // and the claims from 4 on.
    const size_t catchUp = round.size();
    round.push_back({PostgresBoardMirror::CatchUpSql(), {mirror_.Horizon()}});
    const Claims claims = ClaimKeys(jobs, round);
    auto first = c.Pipeline(round);
    // These rows were committed by earlier transactions, so they may enter the mirror even if this
    // batch is rolled back later.
    for (size_t i = 0; i < loads.size(); ++i) mirror_.Load(loads[i], first[i + 1]);
    mirror_.CatchUp(first[catchUp]);
    TakeClaims(claims, std::span<const SqlRows>(first).subspan(catchUp + 1));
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
    // Stable, so writes to the same record keep their order in the queue. The rows, versions and
    // ranks below are matched to refs by index, so this order must not change afterwards.
    std::stable_sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) {
        const ScoreWrite& x = a.job->writes[a.write];
        const ScoreWrite& y = b.job->writes[b.write];
        return std::tie(x.board, x.ownerId) < std::tie(y.board, y.ownerId);
    });
    for (const Ref& r : refs) {
        auto st = SqlStorage::UpsertStatement(r.job->writes[r.write]);
        // Keyed by the address of the SQL text, so each distinct text must keep its own lasting
        // address. One map per thread needs no lock.
        static thread_local std::map<const std::string*, std::string> stamped;
        auto it = stamped.find(&st.sql);
        if (it == stamped.end()) it = stamped.emplace(&st.sql, PostgresBoardMirror::Stamped(st.sql)).first;
        round.push_back({it->second, std::move(st.params)});
    }
    // The keys' stored scores are read back from the records in the same
    // round trip, unless an owner has two submissions in the batch: then the
    // first's key must keep its own scores, not the second's, and they go in
    // a third round trip from the writes' answers.
    std::map<std::string_view, int> submissionsOf;
    bool ownScores = false;
    // Say one owner's two submissions leave the same record at 50 and then at 80: reading the
    // record afterwards would give both keys 80, where the first must keep 50.
    for (Job* job : jobs)
        if (!job->replay && !job->writes.empty() && ++submissionsOf[job->writes[0].ownerId] > 1) ownScores = true;
    if (!ownScores) {
        if (auto keyScores = KeyScoresFromRecords(claims.keyed)) round.push_back(std::move(*keyScores));
        round.push_back({"COMMIT", {}});
    }
    auto rows = c.Pipeline(round);
    std::vector<PostgresBoardMirror::Version> versions;
    for (size_t i = 0; i < refs.size(); ++i) {
        const SqlRows& row = rows[i];
        if (row.Empty()) throw StorageError("score write answered no record");
        const ScoreWrite& w = refs[i].job->writes[refs[i].write];
        // RETURNING answers score, update_order, period, change_seq, while Version takes period
        // first, hence the order 2, 0, 1, 3.
        versions.push_back({w.board, w.ownerId, row.Int(0, 2), row.Int(0, 0), row.Int(0, 1), row.Int(0, 3)});
        refs[i].job->results[refs[i].write].score = versions.back().score;
    }
    if (ownScores) {
        std::vector<Statement> last;
        if (auto keyScores = KeyScoresFromResults(claims.keyed)) last.push_back(std::move(*keyScores));
        last.push_back({"COMMIT", {}});
        c.Pipeline(last);
    }
    // Durable: into this instance's copy, each ranked as it stood right
    // after its own write.
    auto ranks = mirror_.PutAndRank(versions);
    for (size_t i = 0; i < refs.size(); ++i) refs[i].job->results[refs[i].write].rank = ranks[i];
    counters_.Note(jobs.size());
}

void PostgresScoreCommitter::AnswerReplays(PostgresConnection& c, const std::vector<Job*>& jobs) {
    using Statement = PostgresConnection::Statement;
    // Has to follow the commit, because a repeat within the batch reads the scores its first use
    // has just stored.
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
        // Parsed without exceptions: text that is not JSON gives a value that is no array, and its
        // scores become 0. A stored [70,40] read for three writes gives 70, 40 and 0. The rank is
        // the current one, not that of the first use.
        auto scores = nlohmann::json::parse(rows[j].Text(0, 0), nullptr, false);
        for (size_t i = 0; i < job->writes.size(); ++i) {
            int64_t score = scores.is_array() && i < scores.size() ? scores[i].get<int64_t>() : 0;
            job->results[i] = {score, mirror_.Rank(job->writes[i].board, job->writes[i].ownerId)};
        }
    }
}

void PostgresScoreCommitter::Answer(Job& job, std::exception_ptr error) {
    // The results are moved out, so each job is to be answered once.
    ScoreCommitter::Deliver(job.done, std::move(job.results), error);
}

}  // namespace server

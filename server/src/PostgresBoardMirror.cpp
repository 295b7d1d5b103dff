/*
 * Holds boards in memory under one mutex and supplies the SQL that feeds them. A batch asks ToLoad
 * which boards to read, runs LoadSql for those and CatchUpSql from Horizon, hands the answers to
 * Load and CatchUp, and after its commit passes its own versions to PutAndRank. All three routes
 * end in PutLocked, which compares sequence numbers, so a record may arrive twice or out of order
 * from several threads with the same outcome.
 */
#include "server/src/PostgresBoardMirror.h"

#include <stdexcept>

namespace server {
namespace {
const std::string kColumns = "board, owner_id, period, score, update_order, change_seq";

void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    // Zero matches or two both throw: a silent miss would leave updates unstamped, and the
    // catch-ups of other instances would not find them.
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos)
        throw std::logic_error("score upsert not in the expected shape: " + from);
    text.replace(at, from.size(), to);
}
}  // namespace

const std::vector<std::string>& PostgresBoardMirror::SchemaStatements() {
    static const std::vector<std::string> statements{
        "CREATE SEQUENCE IF NOT EXISTS leaderboard_change_seq",
        "ALTER TABLE leaderboard_records ADD COLUMN IF NOT EXISTS change_seq BIGINT NOT NULL "
        "DEFAULT nextval('leaderboard_change_seq')",
        "ALTER TABLE leaderboard_records ADD COLUMN IF NOT EXISTS change_xid xid8 NOT NULL "
        "DEFAULT pg_current_xact_id()",
        "CREATE INDEX IF NOT EXISTS leaderboard_records_change ON leaderboard_records (change_xid)",
    };
    return statements;
}

std::string PostgresBoardMirror::Stamped(const std::string& upsert) {
    std::string out = upsert;
    // Inserted rows get both stamps from the column defaults, but defaults don't apply to the
    // update branch, so it sets them itself. change_seq goes last in RETURNING to keep the earlier
    // columns in place.
    ReplaceOnce(out, "DO UPDATE SET ",
                "DO UPDATE SET change_seq = nextval('leaderboard_change_seq'), change_xid = pg_current_xact_id(), ");
    ReplaceOnce(out, "RETURNING score, update_order, period", "RETURNING score, update_order, period, change_seq");
    return out;
}

const std::string& PostgresBoardMirror::LoadSql() {
    static const std::string sql = "SELECT " + kColumns + " FROM leaderboard_records WHERE board = $1";
    return sql;
}

const std::string& PostgresBoardMirror::CatchUpSql() {
    // The horizon is the oldest transaction still running in this
    // statement's own snapshot: all before it are in this read or were in
    // an earlier one. The constant upper bound makes the condition a range,
    // so the statement keeps one plan, an index scan, for every horizon.
    static const std::string sql =
        "SELECT NULL::text, NULL::text, NULL::bigint, NULL::bigint, NULL::bigint, NULL::bigint, "
        "pg_snapshot_xmin(pg_current_snapshot())::text UNION ALL "
        "SELECT " + kColumns + ", NULL FROM leaderboard_records "
        "WHERE change_xid >= $1::text::xid8 AND change_xid <= '18446744073709551615'::xid8";
    return sql;
}

std::vector<std::string> PostgresBoardMirror::ToLoad(const std::vector<std::string>& boards) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& board : boards) {
        if (loaded_.count(board)) continue;
        // Another thread's catch-up may move the horizon past a row that this load's snapshot
        // lacks. On an untracked board that row would be dropped, and later catch-ups would start
        // beyond it.
        if (!index_.Has(board)) index_.Track(board);
        out.push_back(board);
    }
    return out;
}

std::string PostgresBoardMirror::Horizon() const {
    std::lock_guard lock(mutex_);
    return std::to_string(horizon_);
}

void PostgresBoardMirror::PutLocked(const std::string& board, const std::string& owner, int64_t period,
                                    int64_t score, int64_t updateOrder, int64_t seq) {
    if (!index_.Has(board)) return;
    // A new key starts at 0, below the sequence's first value of 1. With 12 held, rows stamped 9
    // or 12 are dropped and 15 replaces it.
    int64_t& held = seqOf_[board + '\n' + owner];
    if (held >= seq) return;
    held = seq;
    index_.Put(board, owner, period, score, updateOrder);
}

void PostgresBoardMirror::Load(const std::string& board, const SqlRows& rows) {
    std::lock_guard lock(mutex_);
    if (!index_.Has(board)) index_.Track(board);
    for (size_t i = 0; i < rows.rows.size(); ++i)
        PutLocked(board, rows.Text(i, 1), rows.Int(i, 2), rows.Int(i, 3), rows.Int(i, 4), rows.Int(i, 5));
    loaded_.insert(board);
}

void PostgresBoardMirror::CatchUp(const SqlRows& rows) {
    std::lock_guard lock(mutex_);
    // Threads may apply catch-ups in another order than they were read: with 120 held, a late
    // answer of 110 leaves 120. The row with NULL in column 0 carries the horizon.
    uint64_t horizon = horizon_;
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        if (rows.At(i, 0))
            PutLocked(rows.Text(i, 0), rows.Text(i, 1), rows.Int(i, 2), rows.Int(i, 3), rows.Int(i, 4),
                      rows.Int(i, 5));
        else
            horizon = std::max<uint64_t>(horizon, std::stoull(rows.Text(i, 6)));
    }
    // Moved together with the rows: a catch-up that starts from the new
    // horizon finds them already here.
    horizon_ = horizon;
}

std::vector<int64_t> PostgresBoardMirror::PutAndRank(const std::vector<Version>& versions) {
    std::lock_guard lock(mutex_);
    std::vector<int64_t> ranks;
    for (const auto& v : versions) {
        PutLocked(v.board, v.owner, v.period, v.score, v.updateOrder, v.seq);
        // Ranked before the next put: if A takes rank 1 and B then passes it, both are answered 1.
        ranks.push_back(index_.Rank(v.board, v.owner));
    }
    return ranks;
}

int64_t PostgresBoardMirror::Rank(const std::string& board, const std::string& owner) const {
    std::lock_guard lock(mutex_);
    return index_.Rank(board, owner);
}

}  // namespace server

#pragma once
#include "server/src/RankIndex.h"
#include "server/src/SqlConnection.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace server {

// One instance's copy of the boards it writes, kept in step with what every
// instance commits, so a rank is counted in memory in O(log n) instead of by
// walking the records above it in the database.
//
// Each write of a record stamps it with the next value of a sequence (the
// order of that record's versions) and with its transaction's id. Reading
// back every record whose transaction id is at least the oldest one that was
// still running when the copy last read (CatchUpSql) finds all that was
// committed since, even where transactions commit out of their id order.
// Older versions never replace newer ones. Thread safe.
class PostgresBoardMirror {
public:
    // Columns every statement below answers, in this order: board, owner_id,
    // period, score, update_order, change_seq.
    struct Version {
        std::string board, owner;
        int64_t period = 0, score = 0, updateOrder = 0, seq = 0;
    };

    // The columns, sequence and index this needs; run once at start, in a
    // transaction that holds the migration lock.
    static const std::vector<std::string>& SchemaStatements();
    // `upsert` with the version stamps added and change_seq also answered.
    static std::string Stamped(const std::string& upsert);
    // Every record of the board ($1), to start tracking it.
    static const std::string& LoadSql();
    // The records changed since the last catch-up ($1), and one row with
    // only the horizon for the next (column 6; the others NULL).
    static const std::string& CatchUpSql();

    // Of the boards a batch writes, those it must load (LoadSql) before it
    // ranks: the ones no load has filled yet. They are tracked from now on,
    // so catch-ups that land before the load are kept.
    std::vector<std::string> ToLoad(const std::vector<std::string>& boards);
    // The horizon to bind as CatchUpSql's $1.
    std::string Horizon() const;
    void Load(const std::string& board, const SqlRows& rows);
    void CatchUp(const SqlRows& rows);
    // Puts each version (if newer than the one held) and answers the rank of
    // its owner right after it, in order.
    std::vector<int64_t> PutAndRank(const std::vector<Version>& versions);
    // 0 when the owner has no record on the board.
    int64_t Rank(const std::string& board, const std::string& owner) const;

private:
    void PutLocked(const std::string& board, const std::string& owner, int64_t period, int64_t score,
                   int64_t updateOrder, int64_t seq);

    mutable std::mutex mutex_;
    RankIndex index_;
    std::unordered_set<std::string> loaded_;
    std::unordered_map<std::string, int64_t> seqOf_;  // board '\n' owner -> newest version held
    uint64_t horizon_ = 0;
};

}  // namespace server

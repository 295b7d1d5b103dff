#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

// Every board's records in board order, in memory, so a rank is counted in
// O(log n) instead of by walking the records above in the database. A board
// is ordered by (score, update order, owner id), highest first, and a rank
// counts only the records of the same period (week), as the database's
// count does. Not thread safe: one writer owns it.
class RankIndex {
public:
    RankIndex();
    ~RankIndex();
    RankIndex(const RankIndex&) = delete;
    RankIndex& operator=(const RankIndex&) = delete;

    bool Has(const std::string& board) const;
    // Starts tracking `board` (empty); records are then added with Put.
    void Track(const std::string& board);
    void Forget(const std::string& board);
    // Sets the owner's record on a tracked board, replacing the previous one.
    void Put(const std::string& board, const std::string& owner, int64_t period, int64_t score, int64_t updateOrder);
    struct Record {
        int64_t period = 0, score = 0, updateOrder = 0;
    };
    // The owner's record on a tracked board unless it was claimed under
    // `stamp` before; either way it is claimed under `stamp` afterwards.
    std::optional<Record> Claim(const std::string& board, const std::string& owner, uint64_t stamp);
    // 1 + the records of the owner's period ranked above it; 0 when the
    // owner has no record on the board.
    int64_t Rank(const std::string& board, const std::string& owner) const;
    size_t Size(const std::string& board) const;

private:
    class Board;
    std::unordered_map<std::string, std::unique_ptr<Board>> boards_;
};

}  // namespace server

#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace server {

// A flat hash table from a 64-bit hash to a row id, for looking rows up by
// hash without an index in the database. One id per hash: a later Put under
// the same hash replaces the earlier one, so a caller must check the row it
// finds. Entries are never removed one by one; a full table is rebuilt
// without the ids below the first one still live.
class KeyHashIndex {
public:
    void Put(uint64_t hash, int64_t id);
    std::optional<int64_t> Find(uint64_t hash) const;
    // The next Put would pass the load limit.
    bool Full() const { return (count_ + 1) * 2 > slots_.size(); }
    // Drops ids below `firstLive` and sizes the table for what is left.
    void Rebuild(int64_t firstLive);
    size_t Size() const { return count_; }

private:
    struct Slot {
        uint64_t hash = 0;  // 0: empty
        int64_t id = 0;
    };
    static uint64_t Stored(uint64_t hash) { return hash == 0 ? 1 : hash; }
    size_t Home(uint64_t stored) const;

    std::vector<Slot> slots_ = std::vector<Slot>(kMinSlots);
    size_t count_ = 0;
    static constexpr size_t kMinSlots = 1024;
};

}  // namespace server

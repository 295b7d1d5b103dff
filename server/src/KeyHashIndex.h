#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace server {

// A flat hash table from a 64-bit hash to row ids, for looking rows up by
// hash without an index in the database. A slot keeps 32 bits of the hash,
// so a look-up answers every id put under those bits (nearly always one)
// and the caller checks which row, if any, is its key's. Entries are never
// removed one by one; a full table is rebuilt without the ids below the
// first one still live.
//
// 8 bytes a slot (the 32 bits of the hash, the id as 32 bits above a base),
// at most 70 % of the slots used and, after a rebuild, room for half as many
// again: 11 to 17 bytes a key, 23 to 34 MB for 2 million keys (57 MB at the
// peak of a rebuild, which holds the old slots and the new).
class KeyHashIndex {
public:
    void Put(uint64_t hash, int64_t id);
    // The ids put under `hash`'s 32 kept bits, the latest first.
    std::vector<int64_t> Find(uint64_t hash) const;
    // The next Put would pass the load limit.
    bool Full() const { return (count_ + 1) * 10 > slots_.size() * 7; }
    // Drops ids below `firstLive` and sizes the table for what is left.
    void Rebuild(int64_t firstLive);
    size_t Size() const { return count_; }
    // Bytes the table's slots take.
    size_t MemoryBytes() const { return slots_.capacity() * sizeof(Slot); }

private:
    struct Slot {
        uint32_t tag = 0;     // 0: empty
        uint32_t offset = 0;  // the id minus base_
    };
    static uint32_t TagOf(uint64_t hash);
    // Where a tag's probe starts: the tag scaled to the table (no power of
    // two needed, so the table is sized to what it holds).
    size_t Home(uint32_t tag) const { return size_t((uint64_t(tag) * slots_.size()) >> 32); }
    size_t Next(size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
    // Keeps the ids from `firstLive` on in a table of `slots`, above `base`.
    void Refill(int64_t firstLive, int64_t base, size_t slots);

    std::vector<Slot> slots_ = std::vector<Slot>(kMinSlots);
    size_t count_ = 0;
    int64_t base_ = 0;
    static constexpr size_t kMinSlots = 1024;
};

}  // namespace server

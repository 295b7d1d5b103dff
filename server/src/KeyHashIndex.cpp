#include "server/src/KeyHashIndex.h"

namespace server {

size_t KeyHashIndex::Home(uint64_t stored) const {
    // The final mix of splitmix64, so that hashes close together spread out.
    uint64_t x = stored;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return static_cast<size_t>(x) & (slots_.size() - 1);
}

void KeyHashIndex::Put(uint64_t hash, int64_t id) {
    if (Full()) Rebuild(INT64_MIN);
    const uint64_t stored = Stored(hash);
    for (size_t i = Home(stored);; i = (i + 1) & (slots_.size() - 1)) {
        Slot& slot = slots_[i];
        if (slot.hash == 0) {
            slot = {stored, id};
            ++count_;
            return;
        }
        if (slot.hash == stored) {
            slot.id = id;
            return;
        }
    }
}

std::optional<int64_t> KeyHashIndex::Find(uint64_t hash) const {
    const uint64_t stored = Stored(hash);
    for (size_t i = Home(stored);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (slot.hash == 0) return std::nullopt;
        if (slot.hash == stored) return slot.id;
    }
}

void KeyHashIndex::Rebuild(int64_t firstLive) {
    std::vector<Slot> old;
    old.swap(slots_);
    size_t live = 0;
    for (const Slot& slot : old)
        if (slot.hash != 0 && slot.id >= firstLive) ++live;
    // Room for as many again before the next rebuild.
    size_t size = kMinSlots;
    while (size < live * 4) size *= 2;
    slots_.assign(size, Slot{});
    count_ = 0;
    for (const Slot& slot : old)
        if (slot.hash != 0 && slot.id >= firstLive) Put(slot.hash, slot.id);
}

}  // namespace server

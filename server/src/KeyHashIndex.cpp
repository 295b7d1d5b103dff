#include "server/src/KeyHashIndex.h"

#include <algorithm>
#include <limits>

namespace server {

uint32_t KeyHashIndex::TagOf(uint64_t hash) {
    // The final mix of splitmix64, so that hashes close together spread out.
    uint64_t x = hash;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    x ^= x >> 31;
    const uint32_t tag = uint32_t(x >> 32) ^ uint32_t(x);
    return tag == 0 ? 1 : tag;
}

void KeyHashIndex::Put(uint64_t hash, int64_t id) {
    constexpr int64_t kSpan = std::numeric_limits<uint32_t>::max();
    if (count_ == 0) base_ = id;
    if (id < base_ || id - base_ > kSpan) {
        // Outside what 32 bits above the base hold: a new base, and only the
        // ids within 32 bits of the newest kept (ids only grow).
        int64_t low = id, high = id;
        for (const Slot& s : slots_)
            if (s.tag != 0) low = std::min(low, base_ + s.offset), high = std::max(high, base_ + s.offset);
        const int64_t keepFrom = std::max(low, high - kSpan);
        Refill(keepFrom, keepFrom, slots_.size());
        if (id < base_) return;  // older than everything the table can hold with it
    }
    if (Full()) Rebuild(std::numeric_limits<int64_t>::min());
    const uint32_t tag = TagOf(hash);
    const uint32_t offset = uint32_t(id - base_);
    for (size_t i = Home(tag);; i = Next(i)) {
        Slot& slot = slots_[i];
        if (slot.tag == 0) {
            slot = {tag, offset};
            ++count_;
            return;
        }
        if (slot.tag == tag && slot.offset == offset) return;
    }
}

std::vector<int64_t> KeyHashIndex::Find(uint64_t hash) const {
    std::vector<int64_t> ids;
    const uint32_t tag = TagOf(hash);
    for (size_t i = Home(tag); slots_[i].tag != 0; i = Next(i))
        if (slots_[i].tag == tag) ids.push_back(base_ + slots_[i].offset);
    std::sort(ids.rbegin(), ids.rend());
    return ids;
}

void KeyHashIndex::Rebuild(int64_t firstLive) {
    size_t live = 0;
    for (const Slot& s : slots_)
        if (s.tag != 0 && base_ + s.offset >= firstLive) ++live;
    // Room for half as many again before the next rebuild.
    Refill(firstLive, base_, std::max(kMinSlots, live * 15 / 7 + 1));
}

void KeyHashIndex::Refill(int64_t firstLive, int64_t base, size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(slots_);
    const int64_t oldBase = base_;
    base_ = base;
    count_ = 0;
    for (const Slot& s : old) {
        const int64_t id = oldBase + s.offset;
        if (s.tag == 0 || id < firstLive) continue;
        size_t i = Home(s.tag);
        while (slots_[i].tag != 0) i = Next(i);
        slots_[i] = {s.tag, uint32_t(id - base_)};
        ++count_;
    }
}

}  // namespace server

/*
 * Stores short words as 64-bit keys in a linearly probed table, numbering letters as they first
 * appear. Insert tries to encode a word, teaches the alphabet its letters if that fails, and uses
 * spill_ if it still cannot be encoded. Numbers are not reassigned until Clear, so Contains finds
 * a word where Insert put it.
 */
#include "core/PackedWordSet.h"

#include <algorithm>

namespace Scripts::Util {

void PackedWordSet::Clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    count_ = 0;
    // Keys mean nothing without the numbering they were built with, so table and alphabet are
    // emptied together.
    std::fill(std::begin(low_), std::end(low_), 0);
    letters_.clear();
    spill_.clear();
}

void PackedWordSet::Reserve(size_t count) {
    // Room for 100 words gives 158 slots, enough that Insert does not grow the table again before
    // the 100 are in.
    size_t want = count + count / 2 + 8;
    if (want <= slots_.size()) return;
    std::vector<uint64_t> old = std::move(slots_);
    slots_.assign(want, 0);
    for (uint64_t key : old)
        if (key) {
            // A key's slot depends on the table size, so each one is placed anew.
            size_t i = Slot(key);
            while (slots_[i]) i = i + 1 == slots_.size() ? 0 : i + 1;
            slots_[i] = key;
        }
}

void PackedWordSet::Grow() { Reserve(std::max<size_t>(count_ * 2, 64)); }

uint8_t PackedWordSet::Code(char16_t c) const {
    if (c < kLowLimit) return low_[c];
    auto at = std::find(letters_.begin(), letters_.end(), c);
    return at == letters_.end() ? 0 : static_cast<uint8_t>(at - letters_.begin() + 1);
}

void PackedWordSet::Learn(std::u16string_view word) {
    for (char16_t c : word) {
        if (Code(c) || letters_.size() >= 255) continue;
        letters_.push_back(c);
        if (c < kLowLimit) low_[c] = static_cast<uint8_t>(letters_.size());
    }
}

bool PackedWordSet::Encode(std::u16string_view word, uint64_t& key) const {
    if (word.empty() || word.size() > kMaxLetters) return false;
    key = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        uint8_t code = Code(word[i]);
        if (!code) return false;
        // Letter i takes byte i: with a=1 and b=2, "ab" becomes 0x0201. Codes start at 1, so a key
        // is never 0, the mark of an empty slot.
        key |= static_cast<uint64_t>(code) << (8 * i);
    }
    return true;
}

size_t PackedWordSet::Slot(uint64_t key) const {
    uint64_t h = key * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    // Maps the hash onto 0..size-1 without a division.
    return static_cast<size_t>((static_cast<unsigned __int128>(h) * slots_.size()) >> 64);
}

bool PackedWordSet::Insert(std::u16string_view word) {
    uint64_t key;
    if (!Encode(word, key)) {
        Learn(word);
        if (!Encode(word, key)) return spill_.emplace(word).second;
    }
    // At least a third of the slots stay empty, which ends the probing loops. An empty table also
    // grows here, before Slot is used.
    if ((count_ + 1) * 3 > slots_.size() * 2) Grow();
    size_t i = Slot(key);
    while (slots_[i]) {
        if (slots_[i] == key) return false;
        i = i + 1 == slots_.size() ? 0 : i + 1;
    }
    slots_[i] = key;
    ++count_;
    return true;
}

bool PackedWordSet::Contains(std::u16string_view word) const {
    uint64_t key;
    if (!Encode(word, key)) return !spill_.empty() && spill_.count(std::u16string(word)) > 0;
    if (slots_.empty()) return false;
    size_t i = Slot(key);
    while (slots_[i]) {
        if (slots_[i] == key) return true;
        i = i + 1 == slots_.size() ? 0 : i + 1;
    }
    return false;
}

std::vector<std::u16string> PackedWordSet::Sorted() const {
    std::vector<std::u16string> out(spill_.begin(), spill_.end());
    out.reserve(size());
    for (uint64_t key : slots_) {
        if (!key) continue;
        std::u16string w;
        // The lowest byte is the first letter; the loop stops once no codes remain.
        for (; key; key >>= 8) w.push_back(letters_[(key & 0xff) - 1]);
        out.push_back(std::move(w));
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace Scripts::Util

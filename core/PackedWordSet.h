#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Scripts::Util {

// A set of short words stored compactly: each word of up to 8 letters is
// packed into one 64-bit number (a byte per letter, numbered within the
// list's own alphabet), kept in an open-addressed table about 1.5 times the
// word count (about 12 bytes a word). Adding a word tells whether it was new,
// so the set is also what removes a list's duplicates. Longer words, or
// letters beyond the 255 first ones seen, go to a plain set.
class PackedWordSet {
public:
    void Clear();
    // Makes room for `count` words (adding more grows the table).
    void Reserve(size_t count);
    // False when the word was already there.
    bool Insert(std::u16string_view word);
    bool Contains(std::u16string_view word) const;
    size_t size() const { return count_ + spill_.size(); }
    bool empty() const { return size() == 0; }
    // Every word, sorted (tests and tools; builds the strings).
    std::vector<std::u16string> Sorted() const;
    // Bytes held by the table and the alphabet (without the plain set).
    size_t bytes() const { return slots_.capacity() * sizeof(uint64_t) + sizeof(low_) + letters_.capacity() * sizeof(char16_t); }

private:
    static constexpr int kMaxLetters = 8;
    static constexpr char16_t kLowLimit = 0x250;  // letters below this number directly
    // The letter's number (1..255), 0 when it has none.
    uint8_t Code(char16_t c) const;
    // Gives each letter of `word` a number while there are numbers left.
    void Learn(std::u16string_view word);
    // False when the word is too long or has a letter without a number.
    bool Encode(std::u16string_view word, uint64_t& key) const;
    size_t Slot(uint64_t key) const;
    void Grow();

    std::vector<uint64_t> slots_;  // 0 = empty
    size_t count_ = 0;
    uint8_t low_[kLowLimit] = {};    // numbers of the common letters
    std::vector<char16_t> letters_;  // number - 1 -> letter
    std::unordered_set<std::u16string> spill_;
};

}  // namespace Scripts::Util

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Culture.h"

namespace Scripts::Util {

// Splitting and upper-casing of word-list texts.
class WordList {
public:
    // Splits at any of `separators`, dropping empty entries (no other trimming).
    static std::vector<std::u16string> Split(std::u16string_view text, std::u16string_view separators);
    // Upper-cases every entry with `culture`.
    static void ToUpper(std::vector<std::u16string>& words, const platform::Culture& culture);
    // Removes later duplicates, keeping the first occurrence and the order.
    static void RemoveDuplicates(std::vector<std::u16string>& words);
};

}  // namespace Scripts::Util

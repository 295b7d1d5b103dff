#include "core/WordList.h"

#include <unordered_set>

namespace Scripts::Util {

std::vector<std::u16string> WordList::Split(std::u16string_view text, std::u16string_view separators) {
    std::vector<std::u16string> out;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::u16string_view::npos) {
            if (i > start) out.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

void WordList::ToUpper(std::vector<std::u16string>& words, const platform::Culture& culture) {
    for (auto& w : words)
        for (auto& c : w) c = culture.ToUpper(c);
}

void WordList::RemoveDuplicates(std::vector<std::u16string>& words) {
    std::unordered_set<std::u16string> seen;
    seen.reserve(words.size() * 2);
    size_t kept = 0;
    for (size_t i = 0; i < words.size(); ++i)
        if (seen.insert(words[i]).second) {
            if (kept != i) words[kept] = std::move(words[i]);
            ++kept;
        }
    words.resize(kept);
}

}  // namespace Scripts::Util

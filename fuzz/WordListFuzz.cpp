// Word-list texts: splitting, upper-casing and de-duplication never fail and
// keep their promises on any input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "core/WordList.h"
#include "platform/Culture.h"
#include "platform/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const platform::Culture turkish("tr-TR");
    static const platform::Culture english("en-US");
    std::string text(reinterpret_cast<const char*>(data), size);
    auto words = Scripts::Util::WordList::Split(platform::Utf::ToUtf16(text), u",\n\r");
    for (auto& w : words) {
        if (w.empty()) __builtin_trap();
        for (char16_t c : w)
            if (c == u',' || c == u'\n' || c == u'\r') __builtin_trap();
    }
    auto upper = words;
    Scripts::Util::WordList::ToUpper(upper, size % 2 ? turkish : english);
    for (size_t i = 0; i < words.size(); ++i)
        if (upper[i].size() != words[i].size()) __builtin_trap();  // one character gives one
    Scripts::Util::WordList::RemoveDuplicates(upper);
    std::unordered_set<std::u16string> seen;
    for (auto& w : upper)
        if (!seen.insert(w).second) __builtin_trap();
    return 0;
}

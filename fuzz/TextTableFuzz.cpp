// The text-table parser on arbitrary bytes: every entry it keeps is a
// non-empty key and value without line breaks or "=>", every line is either
// kept, reported or empty, and writing the entries back out (in any order)
// parses to the same table.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ui/TextTable.h"

using Scripts::Util::TextTable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TextTable::Issue> issues;
    const TextTable::Map table = TextTable::Parse(text, &issues);

    size_t lines = 1, nonEmpty = 0, start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            std::string_view line = text.substr(start, i - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (!line.empty()) ++nonEmpty;
            if (i < text.size()) ++lines;
            start = i + 1;
        }
    }
    if (table.size() + issues.size() > nonEmpty) std::abort();
    for (const auto& issue : issues)
        if (issue.line < 1 || static_cast<size_t>(issue.line) > lines) std::abort();

    std::string written;
    for (const auto& [key, value] : table) {
        for (std::string_view part : {std::string_view(key), std::string_view(value)})
            if (part.empty() || part.find('\n') != std::string_view::npos ||
                part.find(TextTable::kSeparator) != std::string_view::npos)
                std::abort();
        // Written with CRLF: the parser drops one CR per line, so a value
        // that ends in a CR of its own keeps it.
        written += key + "=>" + value + "\r\n";
    }
    std::vector<TextTable::Issue> again;
    if (TextTable::Parse(written, &again) != table || !again.empty()) std::abort();
    return 0;
}

#include "ui/TextTable.h"

namespace Scripts::Util {

TextTable::Map TextTable::Parse(std::string_view text, std::vector<Issue>* issues) {
    Map table;
    auto report = [&](int line, Problem problem, std::string_view key) {
        if (issues) issues->push_back(Issue{line, problem, std::string(key)});
    };

    int lineNumber = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;

        const size_t sep = line.find(kSeparator);
        if (sep == std::string_view::npos) {
            report(lineNumber, Problem::NoSeparator, {});
            continue;
        }
        const std::string_view key = line.substr(0, sep);
        const std::string_view value = line.substr(sep + kSeparator.size());
        if (value.find(kSeparator) != std::string_view::npos) {
            report(lineNumber, Problem::ExtraSeparator, key);
            continue;
        }
        if (key.empty()) {
            report(lineNumber, Problem::EmptyKey, {});
            continue;
        }
        if (value.empty()) {
            report(lineNumber, Problem::EmptyValue, key);
            continue;
        }
        if (!table.emplace(std::string(key), std::string(value)).second) report(lineNumber, Problem::DuplicateKey, key);
    }
    return table;
}

const char* TextTable::ProblemName(Problem problem) {
    switch (problem) {
        case Problem::NoSeparator: return "no separator";
        case Problem::EmptyKey: return "empty key";
        case Problem::EmptyValue: return "empty value";
        case Problem::ExtraSeparator: return "second separator";
        case Problem::DuplicateKey: return "duplicate key";
    }
    return "unknown";
}

}  // namespace Scripts::Util

#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Scripts::Util {

// Parser of a language's text table: one entry per line, "key=>value".
// Lines are separated by line feeds (a carriage return before the line feed
// is dropped too, so tables saved with Windows line ends read the same) and
// empty lines are skipped. A line that does not split at "=>" into exactly
// two non-empty parts - no separator, an empty key or value, or a second
// "=>" - is skipped. When a key comes twice the first entry wins.
// Pure function of its input: no logging, no globals.
class TextTable {
public:
    using Map = std::unordered_map<std::string, std::string>;

    enum class Problem { NoSeparator, EmptyKey, EmptyValue, ExtraSeparator, DuplicateKey };
    struct Issue {
        int line = 0;  // 1-based, counting empty lines
        Problem problem = Problem::NoSeparator;
        std::string key;  // the key of the line, when it has one
    };

    static constexpr std::string_view kSeparator = "=>";

    // The table's entries; `issues`, when given, receives every skipped line.
    static Map Parse(std::string_view text, std::vector<Issue>* issues = nullptr);

    static const char* ProblemName(Problem problem);
};

}  // namespace Scripts::Util

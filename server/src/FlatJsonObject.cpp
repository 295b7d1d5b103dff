#include "server/src/FlatJsonObject.h"

namespace server {
namespace {
constexpr size_t kMaxMembers = 16;

void SkipSpace(std::string_view s, size_t& at) {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == '\n' || s[at] == '\r')) ++at;
}

// A text of printable ASCII without escapes; `at` is on its opening quote.
bool ReadText(std::string_view s, size_t& at, std::string_view& text) {
    size_t start = ++at;
    while (at < s.size() && s[at] != '"') {
        unsigned char c = static_cast<unsigned char>(s[at]);
        if (c < 0x20 || c >= 0x7F || c == '\\') return false;
        ++at;
    }
    if (at >= s.size()) return false;
    text = s.substr(start, at - start);
    ++at;
    return true;
}

// -?(0|[1-9][0-9]*) of at most 18 digits, not followed by a fraction or exponent.
bool ReadInteger(std::string_view s, size_t& at, int64_t& value) {
    bool negative = at < s.size() && s[at] == '-';
    if (negative) ++at;
    size_t start = at;
    int64_t v = 0;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') v = v * 10 + (s[at++] - '0');
    size_t digits = at - start;
    if (digits == 0 || digits > 18 || (digits > 1 && s[start] == '0')) return false;
    if (at < s.size() && (s[at] == '.' || s[at] == 'e' || s[at] == 'E')) return false;
    value = negative ? -v : v;
    return true;
}
}  // namespace

bool FlatJsonObject::Read(std::string_view s, std::vector<Member>& members) {
    members.clear();
    size_t at = 0;
    SkipSpace(s, at);
    if (at >= s.size() || s[at++] != '{') return false;
    SkipSpace(s, at);
    if (at < s.size() && s[at] == '}') {
        ++at;
    } else {
        for (;;) {
            Member m;
            if (at >= s.size() || s[at] != '"' || !ReadText(s, at, m.key)) return false;
            for (const auto& other : members)
                if (other.key == m.key) return false;
            SkipSpace(s, at);
            if (at >= s.size() || s[at++] != ':') return false;
            SkipSpace(s, at);
            if (at < s.size() && s[at] == '"') {
                m.isText = true;
                if (!ReadText(s, at, m.text)) return false;
            } else if (!ReadInteger(s, at, m.integer)) {
                return false;
            }
            if (members.size() == kMaxMembers) return false;
            members.push_back(m);
            SkipSpace(s, at);
            if (at >= s.size()) return false;
            if (s[at] == '}') {
                ++at;
                break;
            }
            if (s[at++] != ',') return false;
            SkipSpace(s, at);
        }
    }
    SkipSpace(s, at);
    return at == s.size();
}

}  // namespace server

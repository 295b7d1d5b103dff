#include "platform/tween/RichTextReveal.h"

#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace platform {
namespace {

// Length of the code point starting at text[i] (1 for anything malformed).
size_t CodePointLength(const std::string& text, size_t i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > text.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

size_t CodePointLength(const std::u16string& text, size_t i) {
    char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        return 2;
    return 1;
}

// Tag bodies (between '<' and '>') the text renderer understands; anything
// else between angle brackets is shown as text, so it is revealed as text.
enum class TagKind { None, Tag, Sprite };

std::string_view Unquote(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

bool IsNumber(std::string_view v) {
    std::string s(v);
    char* end = nullptr;
    std::strtof(s.c_str(), &end);
    return end && end != s.c_str() && *end == 0;
}

TagKind Classify(std::string_view body) {
    static constexpr std::string_view kPlain[] = {"br", "br/", "br /", "b", "/b", "/font", "/color", "/size", "/link"};
    for (std::string_view t : kPlain)
        if (body == t) return TagKind::Tag;
    size_t eq = body.find('=');
    if (eq == std::string_view::npos) return TagKind::None;
    std::string_view name = body.substr(0, eq);
    std::string_view value = Unquote(body.substr(eq + 1));
    if (name == "font" || name == "link") return TagKind::Tag;
    if (name == "color") {
        if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return TagKind::None;
        for (size_t i = 1; i < value.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(value[i]))) return TagKind::None;
        return TagKind::Tag;
    }
    if (name == "size") {
        if (!value.empty() && value.back() == '%') value.remove_suffix(1);
        return IsNumber(value) ? TagKind::Tag : TagKind::None;
    }
    if (name == "sprite") return IsNumber(value) ? TagKind::Sprite : TagKind::None;
    return TagKind::None;
}

// Tag bodies are ASCII; other characters are kept out of the comparison.
std::string Narrow(const std::string& s, size_t begin, size_t end) { return s.substr(begin, end - begin); }
std::string Narrow(const std::u16string& s, size_t begin, size_t end) {
    std::string out;
    for (size_t i = begin; i < end; ++i) out.push_back(s[i] < 0x80 ? static_cast<char>(s[i]) : '\x7f');
    return out;
}

}  // namespace

template <class String>
RichTextReveal<String>::RichTextReveal(String text) : text_(std::move(text)) {
    size_t i = 0;
    while (i < text_.size()) {
        if (text_[i] == '<') {
            size_t close = text_.find('>', i + 1);
            if (close != String::npos) {
                TagKind kind = Classify(Narrow(text_, i + 1, close));
                if (kind != TagKind::None) {
                    bool sprite = kind == TagKind::Sprite;
                    units_.push_back({i, close + 1 - i, sprite});
                    if (sprite) ++visible_;
                    i = close + 1;
                    continue;
                }
            }
        }
        size_t n = CodePointLength(text_, i);
        units_.push_back({i, n, true});
        ++visible_;
        i += n;
    }
}

template <class String>
String RichTextReveal<String>::Text(size_t shown) const {
    if (shown >= visible_) return text_;
    String out;
    out.reserve(text_.size());
    size_t seen = 0;
    for (const Unit& u : units_) {
        if (u.visible) {
            if (seen >= shown) continue;
            ++seen;
        }
        out.append(text_, u.begin, u.length);
    }
    return out;
}

template class RichTextReveal<std::string>;
template class RichTextReveal<std::u16string>;

}  // namespace platform

#include "platform/tween/RichTextReveal.h"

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

template <class String>
bool StartsWithSprite(const String& text, size_t open) {
    static const char kName[] = "sprite";
    for (size_t k = 0; k < 6; ++k) {
        size_t i = open + 1 + k;
        if (i >= text.size() || text[i] != static_cast<typename String::value_type>(kName[k])) return false;
    }
    size_t after = open + 7;
    return after < text.size() && (text[after] == '=' || text[after] == '>' || text[after] == ' ');
}

}  // namespace

template <class String>
RichTextReveal<String>::RichTextReveal(String text) : text_(std::move(text)) {
    size_t i = 0;
    while (i < text_.size()) {
        if (text_[i] == '<') {
            size_t close = i + 1;
            while (close < text_.size() && text_[close] != '>' && text_[close] != '<') ++close;
            if (close < text_.size() && text_[close] == '>' && close > i + 1) {
                bool sprite = StartsWithSprite(text_, i);
                units_.push_back({i, close + 1 - i, sprite});
                if (sprite) ++visible_;
                i = close + 1;
                continue;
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

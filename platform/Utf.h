#pragma once
#include <string>
#include <string_view>

namespace platform {

// Conversions between the UTF-8 of files and the 16-bit strings the game's
// words are made of. Malformed input never fails: each broken sequence
// (bad lead byte, truncated or overlong sequence, encoded surrogate, value
// past U+10FFFF, unpaired surrogate) becomes U+FFFD.
class Utf {
public:
    static constexpr char16_t kReplacement = u'\uFFFD';

    static std::u16string ToUtf16(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
    static std::string ToUtf8(char16_t c) { return ToUtf8(std::u16string_view(&c, 1)); }
    // Appends one code point (U+FFFD for surrogates and values past U+10FFFF).
    static void AppendUtf8(std::string& out, char32_t codePoint);
    // One code point as UTF-8 (an icon font's glyph, say).
    static std::string FromCodePoint(char32_t codePoint) {
        std::string out;
        AppendUtf8(out, codePoint);
        return out;
    }
};

}  // namespace platform

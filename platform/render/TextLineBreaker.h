#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RichTextParser.h"

namespace platform {

// Measures rich-text runs with the game's faces and breaks them into lines:
// words, spaces and breaks ("atoms"), wrapped greedily by words inside a
// width (a word longer than a line is broken between characters). Sizes and
// positions are in layout units.
class TextLineBreaker {
public:
    struct Atom {
        enum class Kind { Word, Space, Break };
        Kind kind = Kind::Word;
        FontFace face = FontFace::Regular;
        float size = 0;
        std::string text;
        std::optional<Color> color;
        int link = -1;
        int firstChar = 0;
        int chars = 0;
        float width = 0;
        float x = 0;
    };

    struct Metrics {
        float ascent = 0, descent = 0, lineSkip = 0, height = 0;
    };

    struct Line {
        std::vector<Atom> atoms;
        float width = 0;
        FontFace emptyFace = FontFace::Regular;
        float emptySize = 0;
    };

    struct Placed {
        std::vector<Line> lines;
        bool overflow = false;
    };

    explicit TextLineBreaker(FontLibrary& fonts) : fonts_(fonts) {}

    Metrics Of(FontFace face, float size);
    float Width(FontFace face, float size, const std::string& text);
    FontLibrary& fonts() { return fonts_; }
    // The atoms of parsed text with every size multiplied by k.
    std::vector<Atom> Atoms(const RichTextParser::Result& parsed, float k, bool iconsFirst);
    Placed Break(const std::vector<Atom>& atoms, bool wrap, float maxWidth, float baseSize, FontFace baseFace);

    // Decodes one UTF-8 code point at i (U+FFFD for a broken sequence) and moves i past it.
    static char32_t NextCodePoint(std::string_view s, size_t& i);

private:
    FontLibrary& fonts_;
};

}  // namespace platform

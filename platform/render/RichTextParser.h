#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace platform {

// The game's text faces, its icon font, and the fallback faces of the
// scripts the text faces lack (names on the boards can be in any of them).
enum class FontFace { Regular, Bold, Icons, Arabic, Hebrew, Devanagari, Cjk, Emoji };
inline constexpr int kFontFaceCount = 8;

// Splits rich text into runs of one style. Tags: <br>, <b>...</b>,
// <font="Name">...</font>, <color=#rrggbb[aa]>...</color>,
// <size=N | N% | +N | -N>...</size>, <sprite=N>, <link="id">...</link>.
// Unknown tags and a '<' without a closing '>' are ordinary text; "\n" is a
// line break too.
class RichTextParser {
public:
    struct Style {
        FontFace face = FontFace::Regular;
        float size = 48;
        std::optional<Color> color;
        int link = -1;  // index into Result::links
        bool operator==(const Style&) const = default;
    };
    struct Segment {
        enum class Kind { Text, Icon, Break };
        Kind kind = Kind::Text;
        std::string text;      // Text: UTF-8
        int icon = 0;          // Icon: the N of <sprite=N>
        Style style;
    };
    struct Result {
        std::vector<Segment> segments;
        std::vector<std::string> links;
    };

    static Result Parse(std::string_view text, float size, bool bold, bool richText);
    // The face a <font="..."> name stands for.
    static FontFace FaceForName(std::string_view name);
};

}  // namespace platform

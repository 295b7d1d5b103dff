#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// UTF-8 rich text: <br>, <font="...">, <color=#rrggbb>, <sprite=0>, <link="...">,
// <b>, <size=N>. Drawn inside the element's rectangle.
class Text : public Graphic {
public:
    enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    std::string text;
    float fontSize = 48;
    bool bold = false;
    Align alignment = Align::Center;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;
    // Shrinks the font (down to minFontSize) until the text fits.
    bool autoSize = false;
    float minFontSize = 18;
    // With autoSize: the text fits only on at most this many lines (0: any number).
    int maxLines = 0;
    // Characters shown (rich-text tags do not count); -1 = all.
    int maxVisibleCharacters = -1;
    // Four-corner gradient: bottom-left, top-left, top-right, bottom-right.
    std::optional<std::array<Color, 4>> gradient;
    // Inline icons for <sprite=N>: code points of the icon font.
    std::string iconFont;

    Text() { raycastTarget = false; }
    explicit Text(std::string t, float size = 48, Color c = Color::Black()) : text(std::move(t)), fontSize(size) {
        color = c;
        raycastTarget = false;
    }
    void SetText(std::string t) { text = std::move(t); }
};

}  // namespace platform

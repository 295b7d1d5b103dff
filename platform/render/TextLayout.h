#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/RichTextParser.h"

namespace platform {

// A Text laid out in its element's local space (layout units, y-up): runs of
// one face, size and colour, each placed by the top-left of its line box.
class TextLayout {
public:
    struct Run {
        FontFace face = FontFace::Regular;
        float size = 0;               // em size in layout units
        std::string text;             // UTF-8
        Vector2 topLeft;              // top-left of the run's box
        float width = 0;              // advance width
        float height = 0;             // line box height of the face at `size`
        std::optional<Color> color;   // from <color=...>; else the Text's colour
        int link = -1;
        int firstChar = 0;            // index among visible characters
        int charCount = 0;
    };
    struct Link {
        std::string id;
        std::vector<Rect> rects;      // one per line the link spans
    };

    std::vector<Run> runs;
    std::vector<Link> links;
    float fontSize = 0;               // the size used (after shrinking to fit)
    Rect bounds;                      // union of the run boxes
    int characterCount = 0;
    bool fits = true;

    const std::string* LinkAt(Vector2 local) const {
        for (auto& l : links)
            for (auto& r : l.rects)
                if (r.Contains(local)) return &l.id;
        return nullptr;
    }
};

}  // namespace platform

/*
 * Computes where the parts of a rounded box go, without drawing any of them. Split sizes the
 * corner squares, turns down shapes they do not fit, describes the corner sheet as a ShapeSpec and
 * then emits the pieces.
 */
#include "platform/render/ShapePieces.h"

#include <algorithm>
#include <cmath>

namespace platform {

// `pieces` needs room for kMaxPieces entries, since an outline can give four corners and eight
// strips. On false, `count` is 0 and `sheet` is untouched.
bool ShapePieces::Split(const SDL_Rect& s, float radius, float thickness, ShapeRasterizer::ShapeSpec& sheet,
                        Piece* pieces, int& count) {
    count = 0;
    bool band = thickness > 0;
    radius = std::max(radius, 0.0f);
    // Outside squares of c x c pixels at the corners, every pixel of a filled
    // shape is fully covered, and a band's coverage depends only on how deep
    // the pixel lies (full up to the band's whole pixels, then its fraction).
    int c = band ? static_cast<int>(std::ceil(std::max(radius, thickness))) + 1 : static_cast<int>(std::ceil(radius));
    // Radius 8 with thickness 2.5 gives c = 9, so each side needs at least 18 pixels and the sheet
    // is 18 x 18.
    if (c < 1 || s.w < 2 * c || s.h < 2 * c || radius > std::min(s.w, s.h) / 2.0f) return false;
    if (band && thickness >= std::min(s.w, s.h) / 2.0f) return false;
    sheet = {};
    sheet.kind = Sprite::Shape::RoundedRect;
    sheet.width = sheet.height = 2 * c;
    sheet.radius = radius;
    sheet.thickness = thickness;
    sheet.color = Color::White();
    auto add = [&](SDL_Rect r, Vector2 tl, Vector2 br, float coverage, bool corner) {
        if (r.w <= 0 || r.h <= 0 || coverage <= 0) return;
        pieces[count++] = {r, tl, br, coverage, corner};
    };
    int x0 = s.x, y0 = s.y, x1 = s.x + s.w, y1 = s.y + s.h;
    add({x0, y0, c, c}, {0, 0}, {0.5f, 0.5f}, 1, true);
    add({x1 - c, y0, c, c}, {0.5f, 0}, {1, 0.5f}, 1, true);
    add({x0, y1 - c, c, c}, {0, 0.5f}, {0.5f, 1}, 1, true);
    add({x1 - c, y1 - c, c, c}, {0.5f, 0.5f}, {1, 1}, 1, true);
    int midW = s.w - 2 * c, midH = s.h - 2 * c;
    if (!band) {
        // The middle takes the full height and the sides only the gap between corners, so no pixel
        // is blended twice.
        add({x0 + c, y0, midW, s.h}, {}, {}, 1, false);
        add({x0, y0 + c, c, midH}, {}, {}, 1, false);
        add({x1 - c, y0 + c, c, midH}, {}, {}, 1, false);
        return true;
    }
    // Thickness 2.5 gives two full pixel lines and, just inside them, one line at coverage 0.5; a
    // whole thickness has part 0 and `add` drops that line.
    int whole = static_cast<int>(std::floor(thickness));
    float part = thickness - whole;
    add({x0 + c, y0, midW, whole}, {}, {}, 1, false);
    add({x0 + c, y1 - whole, midW, whole}, {}, {}, 1, false);
    add({x0, y0 + c, whole, midH}, {}, {}, 1, false);
    add({x1 - whole, y0 + c, whole, midH}, {}, {}, 1, false);
    add({x0 + c, y0 + whole, midW, 1}, {}, {}, part, false);
    add({x0 + c, y1 - whole - 1, midW, 1}, {}, {}, part, false);
    add({x0 + whole, y0 + c, 1, midH}, {}, {}, part, false);
    add({x1 - whole - 1, y0 + c, 1, midH}, {}, {}, part, false);
    return true;
}

}  // namespace platform

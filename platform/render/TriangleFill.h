#pragma once
#include <SDL2/SDL.h>

namespace platform {

// Fills a one-colour triangle straight into a 32-bit surface, row by row:
// a pixel is inside when its centre is (left and top edges in, right and
// bottom edges out, so triangles sharing an edge never both take a pixel
// nor leave one out). SDL's software renderer tests every pixel of a
// triangle's bounding box, which for the thin triangles of a circle's fan
// is most of the cost of a turning wheel. Whether a pixel is filled does
// not depend on the clip, so a clipped fill gives a whole one's pixels.
class TriangleFill {
public:
    // Opaque colours (or SDL_BLENDMODE_NONE) are written, others blended
    // with SDL's arithmetic (SurfaceFill). False when the surface or mode
    // does not allow it (nothing drawn; the caller uses SDL).
    static bool Fill(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FPoint (&corners)[3], SDL_Color color,
                     SDL_BlendMode mode);

    // The pixels inside the triangle (by the rule above) within `bounds`, one
    // row at a time: span(y, x0, x1) for the pixels x0 <= x < x1 of row y.
    template <typename Span>
    static void Spans(const SDL_FPoint (&corners)[3], const SDL_Rect& bounds, Span&& span);

    // Whether the corners can be drawn here (all finite).
    static bool Finite(const SDL_FPoint (&corners)[3]);

private:
    static bool RowSpan(const SDL_FPoint (&corners)[3], int y, const SDL_Rect& bounds, int& x0, int& x1);
    static void Rows(const SDL_FPoint (&corners)[3], const SDL_Rect& bounds, int& y0, int& y1);
};

template <typename Span>
void TriangleFill::Spans(const SDL_FPoint (&corners)[3], const SDL_Rect& bounds, Span&& span) {
    int y0 = 0, y1 = 0;
    Rows(corners, bounds, y0, y1);
    for (int y = y0; y < y1; ++y) {
        int x0 = 0, x1 = 0;
        if (RowSpan(corners, y, bounds, x0, x1)) span(y, x0, x1);
    }
}

}  // namespace platform

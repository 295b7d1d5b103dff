#pragma once
#include <SDL2/SDL.h>

namespace platform {

// Fills a one-colour triangle straight into a 32-bit surface, row by row:
// a pixel is inside when its centre is (left and top edges in, right and
// bottom edges out, so triangles sharing an edge never both take a pixel
// nor leave one out). SDL's software renderer tests every pixel of a
// triangle's bounding box, which for the thin triangles of a circle's fan
// is most of the cost of a turning wheel. Whether a pixel is filled does
// not depend on the clip, so a clipped redraw gives a whole one's pixels.
class TriangleFill {
public:
    // Opaque colours (or SDL_BLENDMODE_NONE) are written, others blended
    // with SDL's arithmetic (SurfaceFill). False when the surface or mode
    // does not allow it (nothing drawn; the caller uses SDL).
    static bool Fill(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FPoint (&corners)[3], SDL_Color color,
                     SDL_BlendMode mode);
};

}  // namespace platform

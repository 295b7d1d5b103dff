#pragma once
#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace platform {

// A flat-colour circle that is turned or filled radially, split in the
// way SDL's software renderer draws fastest: an opaque core (a polygon well
// inside the anti-aliased edge, one plain colour, filled without blending)
// and the thin band around it, textured from the circle's picture so the
// edge keeps its exact anti-aliasing. A turned picture is blended texel by
// texel, about twenty times slower than a flat fill; the band is a small
// share of the circle's pixels.
class CirclePieces {
public:
    // Circles under this radius in target pixels stay one picture.
    static constexpr float kMinRadiusPixels = 24;

    // `rect`: the circle's box in local units (the picture spans it);
    // `pixel`: the size of one target pixel in local units along x and y.
    // False (both meshes empty) when the circle is too small or not round
    // on the target.
    static bool Split(const Rect& rect, Vector2 pixel, Color color, Mesh& core, Mesh& band);
};

}  // namespace platform

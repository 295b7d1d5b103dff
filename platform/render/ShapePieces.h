#pragma once
#include <SDL2/SDL.h>

#include "platform/Math.h"
#include "platform/render/ShapeRasterizer.h"

namespace platform {

// A rounded rectangle, filled or outlined, on whole pixels, split into the
// few pixels that need blending (four corners, cut 1:1 from one small white
// sheet that every shape of the same radius and band shares) and flat
// colour (the centre and the straight bands), which is filled without
// blending when the colour is opaque.
class ShapePieces {
public:
    struct Piece {
        SDL_Rect rect;          // target pixels
        Vector2 uvTL, uvBR;     // on the sheet (corners only)
        float coverage = 1;     // flat pieces: share of the colour's alpha
        bool corner = false;
    };
    static constexpr int kMaxPieces = 12;

    // False when the shape is too small to split (it is then drawn as one picture).
    static bool Split(const SDL_Rect& shape, float radius, float thickness, ShapeRasterizer::ShapeSpec& sheet,
                      Piece* pieces, int& count);
};

}  // namespace platform

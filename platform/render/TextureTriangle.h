#pragma once
#include <SDL2/SDL.h>

namespace platform {

// Blends a textured triangle straight into a 32-bit surface: the pixels
// TriangleFill takes, each the texel under its centre (nearest, the texture
// mapped affinely from the corners' coordinates), tinted and blended with
// TextureBlit's arithmetic. SDL's software renderer tests every pixel of a
// triangle's bounding box and blends through its slow per-pixel path: a
// turned icon or a wheel's spoke costs several times its area there. Each
// pixel depends only on the triangle, never on the clip, so a clipped redraw
// gives a whole one's pixels.
class TextureTriangle {
public:
    // `uv`: texture coordinates 0..1 of the corners. False (nothing drawn)
    // when the texture or surface cannot be read in place (TextureBlit).
    static bool Blend(SDL_Surface* surface, const SDL_Rect& clip, SDL_Texture* texture, const SDL_FPoint (&corners)[3],
                      const SDL_FPoint (&uv)[3], SDL_Color tint);
};

}  // namespace platform

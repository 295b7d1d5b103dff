#pragma once
#include <SDL2/SDL.h>

namespace platform {

// Blends a 1:1 copy of part of a texture straight into a 32-bit surface,
// tinted by a colour and an alpha, with the arithmetic of SDL's own blits
// (so the pixels are SDL's), but without SDL's per-pixel format handling:
// several times faster, and text, icons and shape pictures are such copies.
// The texture must be a streaming ARGB8888 one of a software renderer
// (TextureCache makes them so there), whose pixels can be read in place.
class TextureBlit {
public:
    // Copies `src` (texture pixels) to `at` on the surface, cut to `clip`.
    // False (nothing drawn) when the texture or surface cannot be read.
    static bool Blend(SDL_Surface* surface, const SDL_Rect& clip, SDL_Texture* texture, const SDL_Rect& src, SDL_Point at,
                      SDL_Color tint);
};

}  // namespace platform

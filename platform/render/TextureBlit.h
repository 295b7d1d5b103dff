#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

namespace platform {

// Blends a 1:1 copy of part of a texture straight into a 32-bit surface,
// tinted by a colour and an alpha, with the arithmetic of SDL's own blits
// (so the pixels are SDL's), but without SDL's per-pixel format handling:
// several times faster, and text, icons and shape pictures are such copies.
// The texture must be a streaming ARGB8888 one of a software renderer
// (TextureCache makes them so there), whose pixels can be read in place.
class TextureBlit {
public:
    // Blends `count` texels onto `target` pixels (one row), tinted.
    using RowFunction = void (*)(const uint32_t* texels, uint32_t* target, int count, SDL_Color tint);

    // Copies `src` (texture pixels) to `at` on the surface, cut to `clip`.
    // False (nothing drawn) when the texture or surface cannot be read.
    static bool Blend(SDL_Surface* surface, const SDL_Rect& clip, SDL_Texture* texture, const SDL_Rect& src, SDL_Point at,
                      SDL_Color tint);
    // The row blender for a surface's pixel layout, or nullptr where it would not
    // give SDL's pixels (the caller then draws through SDL).
    static RowFunction RowFor(const SDL_Surface* surface, SDL_Color tint);
    // Whether `texture` is one whose pixels can be read in place (see above).
    static bool Readable(SDL_Texture* texture, int& width, int& height);
};

}  // namespace platform

#pragma once
#include <SDL2/SDL.h>

namespace platform {

// Blends a one-colour rectangle straight into a 32-bit surface, with the
// same arithmetic as SDL's blended fill (each byte: dst * (255 - a) / 255
// plus the colour premultiplied by a), so the pixels are SDL's own; but two
// channels at a time in one 32-bit word, several times faster than SDL's
// per-pixel fill. Whole-page fades and dimmed backgrounds are
// such fills over most of the screen.
class SurfaceFill {
public:
    // False (nothing drawn) when the surface is not 32 bits per pixel; the
    // caller then fills through SDL. `rect` is cut to `clip` and the surface.
    static bool Blend(SDL_Surface* surface, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color);
};

}  // namespace platform

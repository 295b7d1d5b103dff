#include "platform/render/SurfaceFill.h"

#include <cstdint>

#include "platform/render/PixelRect.h"

namespace platform {

bool SurfaceFill::Blend(SDL_Surface* surface, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color) {
    if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
    SDL_Rect all{0, 0, surface->w, surface->h};
    SDL_Rect r = PixelRect::Intersect(PixelRect::Intersect(rect, clip), all);
    if (r.w <= 0 || r.h <= 0) return true;
    const unsigned a = color.a, inva = 255 - a;
    // The colour premultiplied, in the surface's layout (a format without
    // alpha keeps its spare byte at 0, as SDL writes it).
    const SDL_PixelFormat* f = surface->format;
    uint32_t packed = (static_cast<uint32_t>(color.r * a / 255) << f->Rshift) |
                      (static_cast<uint32_t>(color.g * a / 255) << f->Gshift) |
                      (static_cast<uint32_t>(color.b * a / 255) << f->Bshift);
    if (f->Amask) packed |= static_cast<uint32_t>(a) << f->Ashift;
    // Two channels a lane: (x + 1 + (x >> 8)) >> 8 is x / 255 for every
    // x up to 255 * 255, and stays inside its 16 bits.
    const uint32_t addRB = packed & 0x00ff00ffu, addAG = (packed >> 8) & 0x00ff00ffu;
    auto div255 = [](uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu; };
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch) + r.x;
        auto blend = [&](uint32_t& px) {
            const uint32_t rb = div255((px & 0x00ff00ffu) * inva) + addRB;
            const uint32_t ag = div255(((px >> 8) & 0x00ff00ffu) * inva) + addAG;
            px = rb | (ag << 8);
        };
        // Runs of 8 pixels (a loop of fixed length the compiler turns into vector code), then the rest.
        int i = 0;
        for (; i + 8 <= r.w; i += 8)
            for (int k = 0; k < 8; ++k) blend(p[i + k]);
        for (; i < r.w; ++i) blend(p[i]);
    }
    return true;
}

}  // namespace platform

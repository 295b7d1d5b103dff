#include "platform/render/SurfaceFill.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
        int i = 0;
#if defined(__SSE2__)
        // Four pixels at a time: each byte's dst * inva / 255 in a 16-bit lane, plus the colour.
        const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), keep = _mm_set1_epi16(static_cast<short>(inva));
        const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(packed)), zero);
        auto half = [&](__m128i x) {
            x = _mm_mullo_epi16(x, keep);
            x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
            return _mm_add_epi16(x, colour);
        };
        for (; i + 4 <= r.w; i += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(v, zero)), half(_mm_unpackhi_epi8(v, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), out);
        }
#else
        // Runs of 8 pixels (a loop of fixed length the compiler turns into vector code), then the rest.
        for (; i + 8 <= r.w; i += 8)
            for (int k = 0; k < 8; ++k) blend(p[i + k]);
#endif
        for (; i < r.w; ++i) blend(p[i]);
    }
    return true;
}

}  // namespace platform

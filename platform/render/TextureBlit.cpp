#include "platform/render/TextureBlit.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/PixelRect.h"

namespace platform {
namespace {

// x / 255 (cut down) for any x up to 255 * 255.
inline unsigned Div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// One row from ARGB8888 texels onto a target whose channels sit at the
// shifts R, G, B and A (A < 0: the target keeps no alpha).
template <int R, int G, int B, int A>
void Row(const uint32_t* s, uint32_t* d, int n, SDL_Color tint) {
    auto pack = [](unsigned r, unsigned g, unsigned b, unsigned a) {
        uint32_t out = (r << R) | (g << G) | (b << B);
        if constexpr (A >= 0) out |= a << A;
        return out;
    };
    auto channel = [](uint32_t p, int shift) { return (p >> shift) & 0xffu; };
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    const unsigned mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
    for (int i = 0; i < n; ++i) {
        const uint32_t sp = s[i];
        unsigned sa = sp >> 24;
        if (sa == 0) continue;  // a clear texel leaves the target as it is, tinted or not
        unsigned sr = (sp >> 16) & 0xffu, sg = (sp >> 8) & 0xffu, sb = sp & 0xffu;
        const uint32_t dp = d[i];
        unsigned dr = channel(dp, R), dg = channel(dp, G), db = channel(dp, B), da = A >= 0 ? channel(dp, A < 0 ? 0 : A) : 255;
        if (tinted) {
            // SDL's modulated blend: tint, premultiply, then add the target's remaining share.
            sr = Div255(sr * mr), sg = Div255(sg * mg), sb = Div255(sb * mb), sa = Div255(sa * ma);
            if (sa == 255) {
                d[i] = pack(sr, sg, sb, 255);
                continue;
            }
            sr = Div255(sr * sa), sg = Div255(sg * sa), sb = Div255(sb * sa);
            const unsigned inv = 255 - sa;
            d[i] = pack(sr + Div255(inv * dr), sg + Div255(inv * dg), sb + Div255(inv * db), sa + Div255(inv * da));
        } else if (sa == 255) {
            d[i] = pack(sr, sg, sb, 255);
        } else {
            // SDL's per-pixel alpha blend between layouts: the difference scaled by sa / 256.
            auto mix = [sa](unsigned from, unsigned to) {
                return static_cast<unsigned>(static_cast<int>(to) +
                                             ((static_cast<int>(from) - static_cast<int>(to)) * static_cast<int>(sa) >> 8));
            };
            d[i] = pack(mix(sr, dr), mix(sg, dg), mix(sb, db), sa + (da * (255 - sa) >> 8));
        }
    }
}

#if defined(__SSE2__)
// x / 255 (cut down) in each 16-bit lane, for x up to 255 * 255.
inline __m128i Div255x8(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Row<0, 8, 16, 24> four pixels at a time, with the same arithmetic: two
// pixels' channels in the 16-bit lanes of each half.
void RowRgba32Sse2(const uint32_t* s, uint32_t* d, int n, SDL_Color tint) {
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    const __m128i zero = _mm_setzero_si128();
    // Lanes in the texture's order: B, G, R, A.
    const __m128i mod = _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i full = _mm_set1_epi16(255);
    auto half = [&](__m128i src, __m128i dst) {
        // The target's R, G, B, A lanes in the texture's order.
        dst = _mm_shufflehi_epi16(_mm_shufflelo_epi16(dst, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        __m128i out;
        if (tinted) {
            src = Div255x8(_mm_mullo_epi16(src, mod));
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            // Premultiplied colour (the alpha lane keeps its alpha), plus the target's remaining share.
            const __m128i by = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full));
            const __m128i premultiplied = Div255x8(_mm_mullo_epi16(src, by));
            out = _mm_add_epi16(premultiplied, Div255x8(_mm_mullo_epi16(_mm_sub_epi16(full, a), dst)));
        } else {
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            // Colour: (d * (256 - a) + s * a) >> 8; alpha: a + (d * (255 - a) >> 8); opaque texels are
            // copied, clear ones leave the target.
            const __m128i colour = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(dst, _mm_sub_epi16(_mm_set1_epi16(256), a)), _mm_mullo_epi16(src, a)), 8);
            const __m128i alpha = _mm_add_epi16(a, _mm_srli_epi16(_mm_mullo_epi16(dst, _mm_sub_epi16(full, a)), 8));
            out = _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, alpha));
            const __m128i opaque = _mm_cmpeq_epi16(a, full), clear = _mm_cmpeq_epi16(a, zero);
            out = _mm_or_si128(_mm_andnot_si128(opaque, out), _mm_and_si128(opaque, src));
            out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, dst));  // clear texels leave it
        }
        // Back to the target's order.
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(out, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    };
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i redBlue = _mm_set1_epi32(0x00ff00ff), greenAlpha = _mm_set1_epi32(static_cast<int>(0xff00ff00u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Four clear texels leave the target as it is; four opaque untinted ones are copied
        // with red and blue swapped (most of a shape's or a glyph run's picture is either).
        const __m128i texelAlpha = _mm_and_si128(src, alphaBytes);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(texelAlpha, zero)) == 0xffff) continue;
        if (!tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(texelAlpha, alphaBytes)) == 0xffff) {
            const __m128i rb = _mm_and_si128(src, redBlue);
            const __m128i swapped = _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_and_si128(src, greenAlpha), swapped));
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
    if (i < n) Row<0, 8, 16, 24>(s + i, d + i, n - i, tint);
}
#endif

// The row copier for a target layout; untinted copies only onto the
// offscreen layout (SDL blends onto its own layouts with vector code of other rounding).
TextureBlit::RowFunction RowForFormat(Uint32 format, bool tinted) {
    switch (format) {
#if defined(__SSE2__)
        case SDL_PIXELFORMAT_RGBA32: return RowRgba32Sse2;
#else
        case SDL_PIXELFORMAT_RGBA32: return Row<0, 8, 16, 24>;
#endif
        case SDL_PIXELFORMAT_ARGB8888: return tinted ? Row<16, 8, 0, 24> : nullptr;
        case SDL_PIXELFORMAT_RGB888: return tinted ? Row<16, 8, 0, -1> : nullptr;
        default: return nullptr;
    }
}

}  // namespace

TextureBlit::RowFunction TextureBlit::RowFor(const SDL_Surface* surface, SDL_Color tint) {
    if (!surface || SDL_MUSTLOCK(surface)) return nullptr;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    return RowForFormat(surface->format->format, tinted);
}

bool TextureBlit::Readable(SDL_Texture* texture, int& width, int& height) {
    Uint32 format = 0;
    int access = 0;
    return texture && SDL_QueryTexture(texture, &format, &access, &width, &height) == 0 &&
           format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING;
}

bool TextureBlit::Blend(SDL_Surface* surface, const SDL_Rect& clip, SDL_Texture* texture, const SDL_Rect& src,
                        SDL_Point at, SDL_Color tint) {
    if (!surface || SDL_MUSTLOCK(surface)) return false;
    RowFunction row = RowFor(surface, tint);
    int tw = 0, th = 0;
    if (!row || !Readable(texture, tw, th)) return false;
    if (src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th) return false;
    SDL_Rect all{0, 0, surface->w, surface->h};
    SDL_Rect r = PixelRect::Intersect(PixelRect::Intersect({at.x, at.y, src.w, src.h}, clip), all);
    if (r.w <= 0 || r.h <= 0) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                          static_cast<size_t>(src.y + y - at.y) * pitch) +
                        (src.x + r.x - at.x);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch) +
                  r.x;
        row(s, d, r.w, tint);
    }
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace platform

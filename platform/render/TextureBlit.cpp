#include "platform/render/TextureBlit.h"

#include <cstdint>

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

using RowFunction = void (*)(const uint32_t*, uint32_t*, int, SDL_Color);

// The row copier for a target layout; untinted copies only onto the
// offscreen layout (SDL blends onto its own layouts with vector code of other rounding).
RowFunction RowFor(Uint32 format, bool tinted) {
    switch (format) {
        case SDL_PIXELFORMAT_RGBA32: return Row<0, 8, 16, 24>;
        case SDL_PIXELFORMAT_ARGB8888: return tinted ? Row<16, 8, 0, 24> : nullptr;
        case SDL_PIXELFORMAT_RGB888: return tinted ? Row<16, 8, 0, -1> : nullptr;
        default: return nullptr;
    }
}

}  // namespace

bool TextureBlit::Blend(SDL_Surface* surface, const SDL_Rect& clip, SDL_Texture* texture, const SDL_Rect& src,
                        SDL_Point at, SDL_Color tint) {
    if (!surface || SDL_MUSTLOCK(surface)) return false;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    RowFunction row = RowFor(surface->format->format, tinted);
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (!row || SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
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

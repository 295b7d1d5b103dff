#include "platform/render/TextureBlit.h"

#include <cstdint>

#include "platform/render/PixelRect.h"

namespace platform {

bool TextureBlit::Blend(SDL_Surface* surface, const SDL_Rect& clip, SDL_Texture* texture, const SDL_Rect& src,
                        SDL_Point at, SDL_Color tint) {
    if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    SDL_Rect all{0, 0, surface->w, surface->h};
    SDL_Rect want{at.x, at.y, src.w, src.h};
    SDL_Rect r = PixelRect::Intersect(PixelRect::Intersect(want, clip), all);
    if (r.w <= 0 || r.h <= 0) return true;
    if (src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    const SDL_PixelFormat* f = surface->format;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    // Untinted, SDL blends onto its own layouts with vector code of other rounding; only the
    // offscreen layout (bytes R, G, B, A) is copied here then.
    if (!tinted && f->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_UnlockTexture(texture);
        return false;
    }
    const unsigned mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                          static_cast<size_t>(src.y + y - at.y) * pitch) +
                        (src.x + r.x - at.x);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch) +
                  r.x;
        for (int i = 0; i < r.w; ++i) {
            const uint32_t sp = s[i];
            unsigned sa = sp >> 24, sr = (sp >> 16) & 0xff, sg = (sp >> 8) & 0xff, sb = sp & 0xff;
            if (!tinted && sa == 0) continue;
            const uint32_t dp = d[i];
            unsigned dr = (dp >> f->Rshift) & 0xff, dg = (dp >> f->Gshift) & 0xff, db = (dp >> f->Bshift) & 0xff;
            unsigned da = f->Amask ? (dp >> f->Ashift) & 0xff : 255;
            if (tinted) {
                // SDL's modulated blend: tint, premultiply, then add the destination's remaining share.
                sr = sr * mr / 255, sg = sg * mg / 255, sb = sb * mb / 255, sa = sa * ma / 255;
                if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
                const unsigned inv = 255 - sa;
                dr = sr + inv * dr / 255, dg = sg + inv * dg / 255, db = sb + inv * db / 255, da = sa + inv * da / 255;
            } else if (sa == 255) {
                dr = sr, dg = sg, db = sb, da = 255;
            } else {
                // SDL's per-pixel alpha blend between layouts: the difference scaled by sa / 256.
                auto mix = [sa](unsigned from, unsigned to) {
                    return static_cast<unsigned>(static_cast<int>(to) +
                                                 ((static_cast<int>(from) - static_cast<int>(to)) * static_cast<int>(sa) >> 8));
                };
                dr = mix(sr, dr), dg = mix(sg, dg), db = mix(sb, db);
                da = sa + (da * (255 - sa) >> 8);
            }
            uint32_t out = (dr << f->Rshift) | (dg << f->Gshift) | (db << f->Bshift);
            if (f->Amask) out |= da << f->Ashift;
            d[i] = out;
        }
    }
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace platform

#include "platform/render/TextureTriangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/TextureBlit.h"
#include "platform/render/TriangleFill.h"

namespace platform {

bool TextureTriangle::Blend(SDL_Surface* surface, const SDL_Rect& clip, SDL_Texture* texture, const SDL_FPoint (&p)[3],
                            const SDL_FPoint (&uv)[3], SDL_Color tint) {
    const TextureBlit::RowFunction row = TextureBlit::RowFor(surface, tint);
    int tw = 0, th = 0;
    if (!row || !TextureBlit::Readable(texture, tw, th) || !TriangleFill::Finite(p)) return false;
    for (const SDL_FPoint& q : uv)
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
    const float ex1 = p[1].x - p[0].x, ey1 = p[1].y - p[0].y, ex2 = p[2].x - p[0].x, ey2 = p[2].y - p[0].y;
    const float det = ex1 * ey2 - ex2 * ey1;
    if (!(std::fabs(det) > 1e-6f) || tw <= 0 || th <= 0) return true;  // no area: nothing to draw
    if (tint.a == 0) return true;
    SDL_Rect bounds{0, 0, surface->w, surface->h};
    if (clip.w >= 0) SDL_IntersectRect(&bounds, &clip, &bounds);
    if (bounds.w <= 0 || bounds.h <= 0) return true;
    // Texel coordinates as an affine function of the target position.
    const float s0 = uv[0].x * static_cast<float>(tw), t0 = uv[0].y * static_cast<float>(th);
    const float s1 = uv[1].x * static_cast<float>(tw) - s0, t1 = uv[1].y * static_cast<float>(th) - t0;
    const float s2 = uv[2].x * static_cast<float>(tw) - s0, t2 = uv[2].y * static_cast<float>(th) - t0;
    const float dsdx = (s1 * ey2 - s2 * ey1) / det, dsdy = (s2 * ex1 - s1 * ex2) / det;
    const float dtdx = (t1 * ey2 - t2 * ey1) / det, dtdy = (t2 * ex1 - t1 * ex2) / det;
    const float maxS = static_cast<float>(tw) - 0.001f, maxT = static_cast<float>(th) - 0.001f;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    const auto* texels = static_cast<const uint8_t*>(pixels);
    constexpr int kChunk = 256;
    uint32_t fetched[kChunk];
    TriangleFill::Spans(p, bounds, [&](int y, int x0, int x1) {
        const float yc = static_cast<float>(y) + 0.5f - p[0].y;
        const float sRow = s0 - dsdx * p[0].x + dsdy * yc, tRow = t0 - dtdx * p[0].x + dtdy * yc;
        auto* target = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
        for (int from = x0; from < x1; from += kChunk) {
            const int n = std::min(kChunk, x1 - from);
            for (int i = 0; i < n; ++i) {
                // Each pixel from its own centre (not stepped from the span's start, which the clip moves).
                const float xc = static_cast<float>(from + i) + 0.5f;
                const float s = std::clamp(sRow + dsdx * xc, 0.0f, maxS), t = std::clamp(tRow + dtdx * xc, 0.0f, maxT);
                fetched[i] = reinterpret_cast<const uint32_t*>(texels + static_cast<size_t>(t) * pitch)[static_cast<int>(s)];
            }
            row(fetched, target + from, n, tint);
        }
    });
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace platform

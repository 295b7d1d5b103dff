#include "platform/render/TriangleFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/SurfaceFill.h"

namespace platform {
namespace {

// Where the row of centres at `y` crosses edge a-b, computed from its upper
// end whichever triangle asks, so two triangles sharing the edge agree to the bit.
float CrossAt(SDL_FPoint a, SDL_FPoint b, float y) {
    if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
    return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
}

// `v` held within a pixel of [from, from + size]: beyond that, where it lies makes no difference.
float Near(float v, int from, int size) {
    return std::clamp(v, static_cast<float>(from) - 1, static_cast<float>(from + size) + 1);
}

}  // namespace

bool TriangleFill::Finite(const SDL_FPoint (&p)[3]) {
    for (const SDL_FPoint& q : p)
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
    return true;
}

void TriangleFill::Rows(const SDL_FPoint (&p)[3], const SDL_Rect& bounds, int& y0, int& y1) {
    const float top = std::min({p[0].y, p[1].y, p[2].y}), bottom = std::max({p[0].y, p[1].y, p[2].y});
    // Rows whose centre y + 0.5 lies in [top, bottom) (far corners held near the bounds, so they stay whole numbers).
    y0 = std::max(static_cast<int>(std::ceil(Near(top - 0.5f, bounds.y, bounds.h))), bounds.y);
    y1 = std::min(static_cast<int>(std::ceil(Near(bottom - 0.5f, bounds.y, bounds.h))), bounds.y + bounds.h);
}

bool TriangleFill::RowSpan(const SDL_FPoint (&p)[3], int y, const SDL_Rect& bounds, int& x0, int& x1) {
    const float yc = static_cast<float>(y) + 0.5f;
    float xs[3];
    int n = 0;
    for (int e = 0; e < 3; ++e) {
        const SDL_FPoint a = p[e], b = p[(e + 1) % 3];
        const float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        if (lo == hi || yc < lo || yc >= hi) continue;  // each edge takes its top end, not its bottom
        xs[n++] = CrossAt(a, b, yc);
    }
    if (n < 2) return false;
    const float left = std::min(xs[0], xs[1]), right = std::max(xs[0], xs[1]);
    // Pixels whose centre x + 0.5 lies in [left, right).
    x0 = std::max(static_cast<int>(std::ceil(Near(left - 0.5f, bounds.x, bounds.w))), bounds.x);
    x1 = std::min(static_cast<int>(std::ceil(Near(right - 0.5f, bounds.x, bounds.w))), bounds.x + bounds.w);
    return x1 > x0;
}

bool TriangleFill::Fill(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FPoint (&p)[3], SDL_Color color,
                        SDL_BlendMode mode) {
    if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
    if (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND) return false;
    if (!Finite(p)) return false;
    const bool write = mode == SDL_BLENDMODE_NONE || color.a == 255;
    if (!write && color.a == 0) return true;
    SDL_Rect bounds{0, 0, surface->w, surface->h};
    if (clip.w >= 0) SDL_IntersectRect(&bounds, &clip, &bounds);
    if (bounds.w <= 0 || bounds.h <= 0) return true;
    const Uint32 pixel = SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a);
    Spans(p, bounds, [&](int y, int x0, int x1) {
        if (write) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            std::fill(row + x0, row + x1, pixel);
        } else {
            SurfaceFill::Blend(surface, SDL_Rect{x0, y, x1 - x0, 1}, bounds, color);
        }
    });
    return true;
}

}  // namespace platform

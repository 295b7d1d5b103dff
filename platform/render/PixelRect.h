/*
 * Static helpers for measuring, cutting and joining SDL rectangles, with right and bottom edges
 * exclusive. Rectangles that merely touch do not overlap.
 */
#pragma once
#include <SDL2/SDL.h>

#include <algorithm>

namespace platform {

// Whole-pixel rectangle arithmetic (an empty rectangle has w == 0 or h == 0).
struct PixelRect {
    static bool Empty(const SDL_Rect& a) { return a.w <= 0 || a.h <= 0; }
    // Widened before multiplying: 50000 x 50000 is 2500000000, beyond a 32-bit int.
    static long long Area(const SDL_Rect& a) { return Empty(a) ? 0 : static_cast<long long>(a.w) * a.h; }
    static SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
        int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        // x from 0 to 10 against x from 10 to 15 gives x0 = x1 = 10, which counts as empty.
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
        // An empty input is ignored, so its position cannot stretch the common box.
        if (Empty(a)) return b;
        if (Empty(b)) return a;
        int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static bool Overlap(const SDL_Rect& a, const SDL_Rect& b) { return !Empty(Intersect(a, b)); }
    // Whether `outer` holds all of `inner`.
    static bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }
};

}  // namespace platform

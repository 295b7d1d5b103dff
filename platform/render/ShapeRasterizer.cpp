#include "platform/render/ShapeRasterizer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace platform {
namespace {

constexpr int kNoiseSize = 128;

// Rounded to the nearest step (a library rounding call per pixel costs a fifth of a picture).
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Signed distance (pixels, negative inside) to a rect of half size (hx, hy)
// centred at the origin with corner radius r.
float RoundedDistance(float x, float y, float hx, float hy, float r) {
    r = std::clamp(r, 0.0f, std::min(hx, hy));
    float qx = std::fabs(x) - (hx - r), qy = std::fabs(y) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Approximate signed distance to an ellipse of half axes (a, b) (exact for circles).
float EllipseDistance(float x, float y, float a, float b) {
    if (a <= 0 || b <= 0) return 1e9f;
    if (std::fabs(a - b) < 1e-3f) return std::sqrt(x * x + y * y) - a;
    float k0 = std::sqrt((x / a) * (x / a) + (y / b) * (y / b));
    float k1 = std::sqrt((x / (a * a)) * (x / (a * a)) + (y / (b * b)) * (y / (b * b)));
    if (k1 < 1e-9f) return -std::min(a, b);
    return k0 * (k0 - 1) / k1;
}

const std::vector<float>& NoiseField(uint32_t seed, int cells) {
    static std::map<std::pair<uint32_t, int>, std::vector<float>> fields;
    auto& f = fields[{seed, cells}];
    if (!f.empty()) return f;
    auto lattice = [seed](int x, int y, int period) {
        x = ((x % period) + period) % period;
        y = ((y % period) + period) % period;
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return ((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    auto sample = [&](float u, float v, int period) {
        float x = u * period, y = v * period;
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        float tx = x - x0, ty = y - y0;
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        float a = lattice(x0, y0, period), b = lattice(x0 + 1, y0, period);
        float c = lattice(x0, y0 + 1, period), d = lattice(x0 + 1, y0 + 1, period);
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
    };
    f.resize(kNoiseSize * kNoiseSize);
    float lo = 1e9f, hi = -1e9f;
    for (int y = 0; y < kNoiseSize; ++y)
        for (int x = 0; x < kNoiseSize; ++x) {
            float u = (x + 0.5f) / kNoiseSize, v = (y + 0.5f) / kNoiseSize;
            float n = 0.65f * sample(u, v, cells) + 0.35f * sample(u, v, cells * 3);
            f[y * kNoiseSize + x] = n;
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    for (auto& n : f) n = hi > lo ? 0.002f + 0.996f * (n - lo) / (hi - lo) : 0.5f;
    return f;
}

// The field at (u, v) in 0..1, interpolated between its cells.
float Sample(const std::vector<float>& f, float u, float v) {
    float x = std::clamp(u, 0.0f, 1.0f) * (kNoiseSize - 1), y = std::clamp(v, 0.0f, 1.0f) * (kNoiseSize - 1);
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    int x1 = std::min(x0 + 1, kNoiseSize - 1), y1 = std::min(y0 + 1, kNoiseSize - 1);
    float tx = x - x0, ty = y - y0;
    float a = f[y0 * kNoiseSize + x0], b = f[y0 * kNoiseSize + x1];
    float c = f[y1 * kNoiseSize + x0], d = f[y1 * kNoiseSize + x1];
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

float Ramp(float x, float edge, float width) { return std::clamp((x - edge) / width + 0.5f, 0.0f, 1.0f); }

// Pixels of a row of a circle or ring known without a distance, each span
// [from, to): outside `touched` and inside `hole` the coverage is 0, inside
// `full` 1 (when `fullWanted`). They keep a pixel's margin from the edges,
// so rounding never moves a pixel from one kind to the other; every other
// shape gets spans that decide nothing.
struct Spans {
    int touched0 = 0, touched1 = 1 << 30, hole0 = 0, hole1 = 0, full0 = 0, full1 = 0;
};

Spans RowSpans(const ShapeRasterizer::ShapeSpec& s, int y, bool fullWanted) {
    Spans spans;
    const float hx = s.width / 2.0f, hy = s.height / 2.0f;
    const bool round = s.kind == Sprite::Shape::Circle || s.kind == Sprite::Shape::Ring;
    if (!round || std::fabs(hx - hy) >= 1e-3f) return spans;
    const float dy = (y + 0.5f) - hy;
    // Pixels whose centre lies within `radius` of the centre on this row: [first, end).
    auto within = [&](float radius, int& first, int& end) {
        const float w2 = radius * radius - dy * dy;
        first = end = 0;
        if (radius <= 0 || w2 <= 0) return;
        const float w = std::sqrt(w2);
        first = std::max(0, static_cast<int>(std::ceil(hx - w - 0.5f)));
        end = std::min(s.width, static_cast<int>(std::floor(hx + w - 0.5f)) + 1);
        if (end < first) end = first;
    };
    int first = 0, end = 0;
    within(hx + 1.5f, first, end);  // beyond it the distance passes radius + 0.5
    spans.touched0 = first;
    spans.touched1 = end;
    const float t = std::max(s.thickness, 0.0f);
    if (s.kind == Sprite::Shape::Ring) {
        if (t > 0) within(hx - t - 1.5f, spans.hole0, spans.hole1);  // inside the inner edge, less half a pixel
    } else if (fullWanted) {
        within(hx - 1.5f, spans.full0, spans.full1);
    }
    return spans;
}

}  // namespace

void ShapeRasterizer::ShapeSpec::AppendKey(std::string& out) const {
    // Raw numbers, no text formatting: drawn every frame for every shape.
    struct Packed {
        int32_t kind, width, height, radius, thickness;
        uint32_t color, from, to;
        int32_t gradient, dissolve, band, edge;
        uint32_t seed;
        int32_t cells;
    } p{static_cast<int32_t>(kind),
        width,
        height,
        static_cast<int32_t>(std::lround(radius * 100)),
        static_cast<int32_t>(std::lround(thickness * 100)),
        color.ToRgba8(),
        gradient ? gradient->from.ToRgba8() : 0,
        gradient ? gradient->to.ToRgba8() : 0,
        gradient ? (gradient->vertical ? 2 : 1) : 0,
        static_cast<int32_t>(std::lround(std::clamp(dissolve, 0.0f, 1.0f) * 128)),
        static_cast<int32_t>(std::lround(dissolveBand * 100)),
        dissolveEdge ? 1 : 0,
        dissolveSeed,
        dissolveCells};
    out.push_back('s');
    out.append(reinterpret_cast<const char*>(&p), sizeof(p));
}

std::string ShapeRasterizer::ShapeSpec::Key() const {
    std::string key;
    AppendKey(key);
    return key;
}

float ShapeRasterizer::Noise(uint32_t seed, int cells, float u, float v) {
    return Sample(NoiseField(seed, std::clamp(cells, 1, 32)), u, v);
}

float ShapeRasterizer::Coverage(const ShapeSpec& s, float px, float py) {
    float hx = s.width / 2.0f, hy = s.height / 2.0f;
    float x = px - hx, y = py - hy;
    float t = std::max(s.thickness, 0.0f);
    switch (s.kind) {
        case Sprite::Shape::Circle:
            return std::clamp(0.5f - EllipseDistance(x, y, hx, hy), 0.0f, 1.0f);
        case Sprite::Shape::Ring: {
            float outer = std::clamp(0.5f - EllipseDistance(x, y, hx, hy), 0.0f, 1.0f);
            float inner = t > 0 ? std::clamp(0.5f - EllipseDistance(x, y, hx - t, hy - t), 0.0f, 1.0f) : 0;
            return std::max(outer - inner, 0.0f);
        }
        default: {
            float r = s.kind == Sprite::Shape::RoundedRect ? s.radius : 0;
            float outer = std::clamp(0.5f - RoundedDistance(x, y, hx, hy, r), 0.0f, 1.0f);
            if (t <= 0) return outer;
            if (t >= std::min(hx, hy)) return outer;
            float inner = std::clamp(0.5f - RoundedDistance(x, y, hx - t, hy - t, std::max(r - t, 0.0f)), 0.0f, 1.0f);
            return std::max(outer - inner, 0.0f);
        }
    }
}

SDL_Surface* ShapeRasterizer::Rasterize(const ShapeSpec& s) {
    if (s.width <= 0 || s.height <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    bool dissolving = s.dissolve > 0;
    float band = std::max(s.dissolveBand, 0.0f), soft = 0.02f;
    // Looked up once: the field is the same for every pixel, and each column's
    // cells and weight the same on every row (the arithmetic is Sample's).
    const std::vector<float>* noise = dissolving ? &NoiseField(s.dissolveSeed, std::clamp(s.dissolveCells, 1, 32)) : nullptr;
    struct Column {
        int x0, x1;
        float tx;
    };
    std::vector<Column> columns;
    if (dissolving) {
        columns.resize(static_cast<size_t>(s.width));
        for (int x = 0; x < s.width; ++x) {
            float fx = std::clamp((x + 0.5f) / s.width, 0.0f, 1.0f) * (kNoiseSize - 1);
            int x0 = static_cast<int>(fx);
            columns[static_cast<size_t>(x)] = {x0, std::min(x0 + 1, kNoiseSize - 1), fx - x0};
        }
    }
    for (int y = 0; y < s.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        float v = (y + 0.5f) / s.height;  // 0 at the top
        const float* above = nullptr;
        const float* below = nullptr;
        float ty = 0;
        if (dissolving) {
            float fy = std::clamp(v, 0.0f, 1.0f) * (kNoiseSize - 1);
            int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, kNoiseSize - 1);
            ty = fy - y0;
            above = noise->data() + y0 * kNoiseSize;
            below = noise->data() + y1 * kNoiseSize;
        }
        Color c = s.color;
        if (s.gradient && s.gradient->vertical) {
            Color g = Color::Lerp(s.gradient->from, s.gradient->to, 1 - v);
            c = {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
        }
        const Spans spans = RowSpans(s, y, !(s.gradient && !s.gradient->vertical));
        const uint32_t inside = c.a <= 0 ? 0u
                                         : (static_cast<uint32_t>(Byte(c.a)) << 24) | (static_cast<uint32_t>(Byte(c.r)) << 16) |
                                               (static_cast<uint32_t>(Byte(c.g)) << 8) | Byte(c.b);
        for (int x = 0; x < s.width; ++x) {
            if (x < spans.touched0 || x >= spans.touched1 || (x >= spans.hole0 && x < spans.hole1)) {
                row[x] = 0;  // coverage 0
                continue;
            }
            const bool full = x >= spans.full0 && x < spans.full1;  // coverage 1
            if (full && !dissolving) {
                row[x] = inside;
                continue;
            }
            float cov = full ? 1.0f : Coverage(s, x + 0.5f, y + 0.5f);
            Color p = c;
            if (s.gradient && !s.gradient->vertical) {
                Color g = Color::Lerp(s.gradient->from, s.gradient->to, (x + 0.5f) / s.width);
                p = {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
            }
            if (dissolving && cov > 0) {
                const Column& col = columns[static_cast<size_t>(x)];
                float a0 = above[col.x0], b0 = above[col.x1], c0 = below[col.x0], d0 = below[col.x1];
                float n = (a0 + (b0 - a0) * col.tx) * (1 - ty) + (c0 + (d0 - c0) * col.tx) * ty;
                float keep = Ramp(n, s.dissolve, soft);
                cov *= s.dissolveEdge ? keep * (1 - Ramp(n, s.dissolve + band, soft)) : keep;
            }
            float a = p.a * cov;
            row[x] = a <= 0 ? 0u
                            : (static_cast<uint32_t>(Byte(a)) << 24) | (static_cast<uint32_t>(Byte(p.r)) << 16) |
                                  (static_cast<uint32_t>(Byte(p.g)) << 8) | Byte(p.b);
        }
    }
    return out;
}

}  // namespace platform

#include "platform/render/DissolvePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/PixelRect.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The sector a radial fill keeps, as MeshClipper::FillRadial360 cuts it:
// counter-clockwise from a0 to a1 (local y-up angles).
struct Sector {
    float a0 = 0, a1 = 0;
};

Sector SectorOf(const DissolvePicture::Placement& at) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    const float start = kStart[std::clamp(at.origin, 0, 3)] * kPi / 180;
    const float sweep = std::clamp(at.amount, 0.0f, 1.0f) * 2 * kPi;
    return at.clockwise ? Sector{start - sweep, start} : Sector{start, start + sweep};
}

template <typename T>
void AppendBytes(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

}  // namespace

SDL_Rect DissolvePicture::Bounds(const Placement& at, Sprite::Shape kind, const SDL_Rect& clip) {
    const Rect& r = at.rect;
    const Vector2 c = r.center();
    const bool round = kind == Sprite::Shape::Circle || kind == Sprite::Shape::Ring;
    // Points around the part that shows: the centre and its outline's arc
    // (round shapes), or the rectangle's corners.
    Vector2 points[40];
    int n = 0;
    if (round && at.radial && at.amount < 1) {
        const Sector s = SectorOf(at);
        points[n++] = c;
        const int steps = 36;
        for (int i = 0; i <= steps; ++i) {
            const float a = s.a0 + (s.a1 - s.a0) * static_cast<float>(i) / steps;
            // Past the arc by a little: the chords between the points cut inside it.
            points[n++] = {c.x + std::cos(a) * r.width * 0.51f, c.y + std::sin(a) * r.height * 0.51f};
        }
    } else {
        points[n++] = {r.x, r.y};
        points[n++] = {r.xMax(), r.y};
        points[n++] = {r.xMax(), r.yMax()};
        points[n++] = {r.x, r.yMax()};
    }
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < n; ++i) {
        const Vector2 p = at.toTarget.Apply(points[i]);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    SDL_Rect box{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
    box.w = static_cast<int>(std::ceil(x1)) + 1 - box.x;
    box.h = static_cast<int>(std::ceil(y1)) + 1 - box.y;
    return clip.w < 0 ? box : PixelRect::Intersect(clip, box);
}

void DissolvePicture::Prepare(const ShapeRasterizer::ShapeSpec& shape, const Placement& at, const SDL_Rect& area) {
    ShapeRasterizer::ShapeSpec outline = shape;  // the shape's own coverage, without its dissolve
    outline.dissolve = 0;
    outline.dissolveEdge = false;
    std::string key;
    outline.AppendKey(key);
    AppendBytes(key, at.rect);
    AppendBytes(key, at.toTarget);
    AppendBytes(key, at.radial);
    AppendBytes(key, at.origin);
    AppendBytes(key, at.amount);
    AppendBytes(key, at.clockwise);
    AppendBytes(key, area);
    if (key == key_) return;
    key_ = std::move(key);
    area_ = area;
    const size_t count = area.w > 0 && area.h > 0 ? static_cast<size_t>(area.w) * static_cast<size_t>(area.h) : 0;
    coverage_.assign(count, 0);
    noise_.assign(count, 0);
    if (count == 0 || shape.width <= 0 || shape.height <= 0) return;
    const Rect& r = at.rect;
    const Affine toLocal = at.toTarget.Inverse();
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    // Local units to picture pixels (x right, y down from the picture's top).
    const float kx = w / r.width, ky = h / r.height;
    // The sector's two sides through the centre, as signed distances in
    // pixels (positive inside), anti-aliased over a pixel like the outline.
    const Sector sector = SectorOf(at);
    const bool cut = at.radial && at.amount < 1, wide = sector.a1 - sector.a0 > kPi;
    const Vector2 d0{std::cos(sector.a0), std::sin(sector.a0)}, d1{std::cos(sector.a1), std::sin(sector.a1)};
    const float pxPerUnit = std::min(at.toTarget.ScaleX(), at.toTarget.ScaleY());
    const Vector2 centre = r.center();
    const Vector2 step{toLocal.a, toLocal.b};
    for (int y = 0; y < area.h; ++y) {
        Vector2 p = toLocal.Apply({area.x + 0.5f, area.y + y + 0.5f});
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(area.w);
        for (int x = 0; x < area.w; ++x, p.x += step.x, p.y += step.y) {
            const float px = (p.x - r.x) * kx, py = (r.yMax() - p.y) * ky;
            if (px < -1 || py < -1 || px > w + 1 || py > h + 1) continue;
            float cov = ShapeRasterizer::Coverage(outline, px, py);
            if (cov <= 0) continue;
            if (cut) {
                const float qx = p.x - centre.x, qy = p.y - centre.y;
                const float s0 = (d0.x * qy - d0.y * qx) * pxPerUnit, s1 = (qx * d1.y - qy * d1.x) * pxPerUnit;
                cov *= std::clamp((wide ? std::max(s0, s1) : std::min(s0, s1)) + 0.5f, 0.0f, 1.0f);
            }
            coverage_[row + static_cast<size_t>(x)] = Byte(cov);
            // The noise as ShapeRasterizer samples it at this point of the picture.
            const float n = ShapeRasterizer::Noise(shape.dissolveSeed, shape.dissolveCells, px / w, py / h);
            noise_[row + static_cast<size_t>(x)] = static_cast<uint16_t>(std::clamp(n, 0.0f, 1.0f) * 65535.0f + 0.5f);
        }
    }
}

SDL_Surface* DissolvePicture::Paint(float factor, float band, Color body, Color edge) const {
    if (area_.w <= 0 || area_.h <= 0 || coverage_.empty()) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, area_.w, area_.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    band = std::max(band, 0.0f);
    for (int y = 0; y < area_.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        const size_t from = static_cast<size_t>(y) * static_cast<size_t>(area_.w);
        for (int x = 0; x < area_.w; ++x) {
            row[x] = 0;
            const uint8_t c = coverage_[from + static_cast<size_t>(x)];
            if (c == 0) continue;
            const float n = noise_[from + static_cast<size_t>(x)] * (1.0f / 65535);
            const float keep = ShapeRasterizer::DissolveKeep(n, factor);
            if (keep <= 0) continue;
            // The band over the body, composed as the two pictures were blended one on the other.
            const float cov = c * (1.0f / 255) * keep;
            const float ab = body.a * cov;
            const float ae = edge.a * cov * (1 - ShapeRasterizer::DissolveKeep(n, factor + band));
            const float all = ae + ab * (1 - ae);
            if (all <= 0) continue;
            const float wb = ab * (1 - ae) / all, we = ae / all;
            row[x] = (static_cast<uint32_t>(Byte(all)) << 24) | (static_cast<uint32_t>(Byte(body.r * wb + edge.r * we)) << 16) |
                     (static_cast<uint32_t>(Byte(body.g * wb + edge.g * we)) << 8) | Byte(body.b * wb + edge.b * we);
        }
    }
    return out;
}

}  // namespace platform

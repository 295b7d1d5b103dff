#include "platform/render/CirclePieces.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// The core stops this many pixels inside the edge: every texel it could be
// sampled from there is fully covered, whatever the rounding.
constexpr float kCoreInset = 1.5f;
// The band reaches this far past the edge (texels there are empty).
constexpr float kBandOutset = 1.5f;

}  // namespace

bool CirclePieces::Split(const Rect& rect, Vector2 pixel, Color color, Mesh& core, Mesh& band) {
    core.Clear();
    band.Clear();
    if (!(pixel.x > 0) || !(pixel.y > 0) || rect.width <= 0 || rect.height <= 0) return false;
    const float rx = rect.width / 2 / pixel.x, ry = rect.height / 2 / pixel.y;  // radii in pixels
    if (std::fabs(rx - ry) > 0.5f || std::min(rx, ry) < kMinRadiusPixels) return false;
    const float radius = std::min(rx, ry);
    // Sides so that an edge lies at most half a pixel inside its corners' circle, in steps of 8.
    const float step = 2 * std::acos(1 - 0.5f / radius);
    const int sides = std::max(8, static_cast<int>(std::ceil(2 * kPi / step / 8)) * 8);
    const float inner = radius - kCoreInset;
    const float outer = (radius + kBandOutset) / std::cos(kPi / static_cast<float>(sides));
    const Vector2 c = rect.center();
    // A point at `pixels` from the centre in direction i, kept on the picture
    // (the circle touches its box): texture coordinates stay on the texture.
    auto point = [&](int i, float pixels) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float cs = std::cos(a), sn = std::sin(a);
        pixels = std::min(pixels, radius / std::max(std::fabs(cs), std::fabs(sn)));
        return Vector2{c.x + cs * pixels * pixel.x, c.y + sn * pixels * pixel.y};
    };
    auto uv = [&](Vector2 p) {
        return Vector2{std::clamp((p.x - rect.x) / rect.width, 0.0f, 1.0f),
                       std::clamp(1 - (p.y - rect.y) / rect.height, 0.0f, 1.0f)};
    };

    // The core: a fan of the inner polygon in the flat colour.
    const int centre = core.Add({c, color, uv(c)});
    for (int i = 0; i < sides; ++i) core.Add({point(i, inner), color, uv(point(i, inner))});
    for (int i = 0; i < sides; ++i) core.Triangle(centre, 1 + i, 1 + (i + 1) % sides);

    // The band: quads from the inner polygon out past the edge, white (the picture holds the colour).
    const Color white = Color::White();
    for (int i = 0; i < sides; ++i) {
        const Vector2 p = point(i, inner), q = point(i, outer);
        band.Add({p, white, uv(p)});
        band.Add({q, white, uv(q)});
    }
    for (int i = 0; i < sides; ++i) {
        const int a0 = 2 * i, b0 = a0 + 1, a1 = 2 * ((i + 1) % sides), b1 = a1 + 1;
        band.Triangle(a0, b0, b1);
        band.Triangle(a0, b1, a1);
    }
    return true;
}

}  // namespace platform

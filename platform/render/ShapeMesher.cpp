#include "platform/render/ShapeMesher.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// A closed convex outline: the rect with elliptic corners of radii (rx, ry),
// pushed outwards by `offset` target pixels.
struct Contour {
    Rect rect;
    float rx = 0, ry = 0;
    int segments = 0;  // per corner; 0 = sharp corners
    Vector2 pixel{1, 1};

    void Points(float offset, std::vector<Vector2>& out) const {
        out.clear();
        float ox = offset * pixel.x, oy = offset * pixel.y;
        // Corner centres counter-clockwise from the lower right.
        const Vector2 centres[4] = {{rect.xMax() - rx, rect.y + ry},
                                    {rect.xMax() - rx, rect.yMax() - ry},
                                    {rect.x + rx, rect.yMax() - ry},
                                    {rect.x + rx, rect.y + ry}};
        const Vector2 signs[4] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
        for (int k = 0; k < 4; ++k) {
            if (segments == 0) {
                out.push_back({centres[k].x + signs[k].x * ox, centres[k].y + signs[k].y * oy});
                continue;
            }
            float base = -kPi / 2 + k * kPi / 2;
            for (int s = 0; s <= segments; ++s) {
                float a = base + (kPi / 2) * s / segments;
                float c = std::cos(a), sn = std::sin(a);
                out.push_back({centres[k].x + c * (rx + ox), centres[k].y + sn * (ry + oy)});
            }
        }
    }
};

MeshVertex At(const ShapeMesher::Paint& paint, const Rect& r, Vector2 p, float alphaScale) {
    Color c = paint.At(r, p);
    c.a *= alphaScale;
    // Clamped: the feather reaches half a pixel past the rect, and the
    // software rasteriser refuses texture coordinates outside the texture.
    float u = r.width != 0 ? std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f) : 0;
    float v = r.height != 0 ? std::clamp(1 - (p.y - r.y) / r.height, 0.0f, 1.0f) : 0;
    return {p, c, {u, v}};
}

void Strip(Mesh& out, const std::vector<Vector2>& a, float alphaA, const std::vector<Vector2>& b, float alphaB,
           const ShapeMesher::Paint& paint, const Rect& r) {
    size_t n = a.size();
    int base = static_cast<int>(out.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        out.Add(At(paint, r, a[i], alphaA));
        out.Add(At(paint, r, b[i], alphaB));
    }
    for (size_t i = 0; i < n; ++i) {
        int a0 = base + static_cast<int>(2 * i), b0 = a0 + 1;
        int a1 = base + static_cast<int>(2 * ((i + 1) % n)), b1 = a1 + 1;
        out.Triangle(a0, b0, a1);
        out.Triangle(a1, b0, b1);
    }
}

void Fan(Mesh& out, Vector2 centre, const std::vector<Vector2>& ring, const ShapeMesher::Paint& paint, const Rect& r) {
    int c = out.Add(At(paint, r, centre, 1));
    int base = static_cast<int>(out.vertices.size());
    for (auto& p : ring) out.Add(At(paint, r, p, 1));
    int n = static_cast<int>(ring.size());
    for (int i = 0; i < n; ++i) out.Triangle(c, base + i, base + (i + 1) % n);
}

void Quad(Mesh& out, Vector2 a, Vector2 b, Vector2 c, Vector2 d, const ShapeMesher::Paint& paint, const Rect& r) {
    if (std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) < 1e-6f) return;  // empty
    int i = out.Add(At(paint, r, a, 1));
    out.Add(At(paint, r, b, 1));
    out.Add(At(paint, r, c, 1));
    out.Add(At(paint, r, d, 1));
    out.Triangle(i, i + 1, i + 2);
    out.Triangle(i, i + 2, i + 3);
}

// The inside of a contour (inset by the feather) as five rectangles and four
// corner fans: small triangles rasterise much faster than one fan of long
// slivers from the centre, and untextured axis-aligned rectangles become
// plain fills.
void FillInside(Mesh& out, const Contour& c, const std::vector<Vector2>& ring, const ShapeMesher::Paint& paint,
                const Rect& r) {
    if (c.segments == 0) {
        Fan(out, r.center(), ring, paint, r);
        return;
    }
    int per = c.segments + 1;
    // Corner centres (lower right, upper right, upper left, lower left) and the arc ends.
    Vector2 centre[4];
    for (int k = 0; k < 4; ++k) {
        // The centre lies where the arc's first point meets its last point's axis.
        const Vector2& first = ring[k * per];
        const Vector2& last = ring[k * per + c.segments];
        centre[k] = (k % 2 == 0) ? Vector2{first.x, last.y} : Vector2{last.x, first.y};
    }
    const Vector2 &br = centre[0], &tr = centre[1], &tl = centre[2], &bl = centre[3];
    float bottom = ring[0].y, right = ring[c.segments].x, top = ring[per + c.segments].y, left = ring[2 * per + c.segments].x;
    Quad(out, bl, br, tr, tl, paint, r);                                  // middle
    Quad(out, {bl.x, bottom}, {br.x, bottom}, br, bl, paint, r);          // bottom band
    Quad(out, tl, tr, {tr.x, top}, {tl.x, top}, paint, r);                // top band
    Quad(out, {left, bl.y}, bl, tl, {left, tl.y}, paint, r);              // left band
    Quad(out, br, {right, br.y}, {right, tr.y}, tr, paint, r);            // right band
    for (int k = 0; k < 4; ++k) {
        int ci = out.Add(At(paint, r, centre[k], 1));
        int base = static_cast<int>(out.vertices.size());
        for (int s = 0; s < per; ++s) out.Add(At(paint, r, ring[k * per + s], 1));
        for (int s = 0; s < c.segments; ++s) out.Triangle(ci, base + s, base + s + 1);
    }
}

}  // namespace

Color ShapeMesher::Paint::At(const Rect& r, Vector2 p) const {
    if (!gradient) return color;
    float t = gradient->vertical ? (r.height != 0 ? (p.y - r.y) / r.height : 0)
                                 : (r.width != 0 ? (p.x - r.x) / r.width : 0);
    Color g = Color::Lerp(gradient->from, gradient->to, std::clamp(t, 0.0f, 1.0f));
    return {color.r * g.r, color.g * g.g, color.b * g.b, color.a * g.a};
}

int ShapeMesher::ArcSegments(float pixels) {
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(std::max(pixels, 0.0f)) * 1.5f)), 2, 20);
}

void ShapeMesher::Build(const Shape& shape, const Paint& paint, Mesh& out) {
    const Rect& r = shape.rect;
    if (r.width <= 0 || r.height <= 0) return;
    Contour outer;
    outer.rect = r;
    outer.pixel = shape.pixel;
    float thickness = shape.thickness;
    switch (shape.kind) {
        case Sprite::Shape::RoundedRect: {
            float rad = std::clamp(shape.radius, 0.0f, std::min(r.width, r.height) / 2);
            outer.rx = outer.ry = rad;
            break;
        }
        case Sprite::Shape::Circle:
            thickness = 0;
            [[fallthrough]];
        case Sprite::Shape::Ring:
            outer.rx = r.width / 2;
            outer.ry = r.height / 2;
            break;
        default:
            break;
    }
    // Corners under a pixel are drawn sharp.
    bool rounded = outer.rx >= shape.pixel.x && outer.ry >= shape.pixel.y;
    if (rounded) {
        float px = std::max(outer.rx / shape.pixel.x, outer.ry / shape.pixel.y);
        outer.segments = ArcSegments(px);
    } else {
        outer.rx = outer.ry = 0;
    }
    if (!rounded && thickness <= 0 && !shape.featherRect) {
        // A plain quad: crisp, pixel-exact edges.
        int a = out.Add(At(paint, r, {r.x, r.y}, 1));
        int b = out.Add(At(paint, r, {r.xMax(), r.y}, 1));
        int c = out.Add(At(paint, r, {r.xMax(), r.yMax()}, 1));
        int d = out.Add(At(paint, r, {r.x, r.yMax()}, 1));
        out.Triangle(a, b, c);
        out.Triangle(a, c, d);
        return;
    }
    // Kept between calls: a frame's meshes allocate nothing once warm.
    static thread_local std::vector<Vector2> outerOut, outerIn, innerOut, innerIn;
    outer.Points(0.5f, outerOut);
    outer.Points(-0.5f, outerIn);
    if (thickness <= 0) {
        FillInside(out, outer, outerIn, paint, r);
        Strip(out, outerIn, 1, outerOut, 0, paint, r);
        return;
    }
    // A band between the outline and the outline inset by `thickness`.
    Contour inner = outer;
    float tx = std::min(thickness, r.width / 2), ty = std::min(thickness, r.height / 2);
    inner.rect = {r.x + tx, r.y + ty, r.width - 2 * tx, r.height - 2 * ty};
    inner.rx = std::max(outer.rx - tx, 0.0f);
    inner.ry = std::max(outer.ry - ty, 0.0f);
    if (inner.segments > 0 && (inner.rx <= 0 || inner.ry <= 0)) {
        // Keep the point count of the outer contour: sharp corners repeated.
        inner.rx = inner.ry = 1e-4f * std::min(shape.pixel.x, shape.pixel.y);
    }
    // Thin bands shrink their feather so the two edges do not cross.
    float bandPixels = std::min(thickness / shape.pixel.x, thickness / shape.pixel.y);
    float f = std::min(0.5f, bandPixels / 2);
    outer.Points(-f, outerIn);
    inner.Points(f, innerOut);
    inner.Points(-0.5f, innerIn);
    float coreAlpha = bandPixels < 1 ? bandPixels : 1;
    Strip(out, outerIn, coreAlpha, outerOut, 0, paint, r);
    Strip(out, innerOut, coreAlpha, outerIn, coreAlpha, paint, r);
    Strip(out, innerIn, 0, innerOut, coreAlpha, paint, r);
}

}  // namespace platform

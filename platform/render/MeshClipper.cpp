/*
 * Cuts a mesh down to the filled part of a rectangle by clipping its triangles against
 * half-planes. A linear fill needs one plane; a radial fill is split into wedges of two planes
 * each, whose results are collected in one mesh. ClipInto clips each triangle as a convex polygon,
 * then splits what remains into a fan. Amounts of 1 or more leave the mesh untouched, and amounts
 * of 0 or less empty it.
 */
#include "platform/render/MeshClipper.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

MeshVertex Lerp(const MeshVertex& a, const MeshVertex& b, float t) {
    return {Vector2::Lerp(a.p, b.p, t), Color::Lerp(a.c, b.c, t), Vector2::Lerp(a.uv, b.uv, t)};
}

// Sutherland-Hodgman against one half-plane; `poly` holds up to `n` points.
int ClipPolygon(const MeshVertex* in, int n, MeshVertex* out, Vector2 normal, float offset) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const MeshVertex& a = in[i];
        const MeshVertex& b = in[(i + 1) % n];
        float da = normal.x * a.p.x + normal.y * a.p.y - offset;
        float db = normal.x * b.p.x + normal.y * b.p.y - offset;
        if (da >= 0) out[m++] = a;
        // The signs differ here, so da - db is never zero. With da = 3 and db = -1 the cut lies at
        // t = 0.75 from a to b.
        if ((da >= 0) != (db >= 0)) out[m++] = Lerp(a, b, da / (da - db));
    }
    return m;
}

struct HalfPlane {
    Vector2 normal;
    float offset;
};

// Keeps the part of `mesh` inside every plane of `planes`, appended to `out`.
void ClipInto(const Mesh& mesh, const HalfPlane* planes, int planeCount, Mesh& out) {
    // A convex polygon gains at most one point per plane, so a triangle cut by two planes has at
    // most five. More planes per call need this capacity checked again.
    std::array<MeshVertex, 12> a{}, b{};
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        int n = 3;
        a[0] = mesh.vertices[mesh.indices[i]];
        a[1] = mesh.vertices[mesh.indices[i + 1]];
        a[2] = mesh.vertices[mesh.indices[i + 2]];
        for (int p = 0; p < planeCount && n >= 3; ++p) {
            n = ClipPolygon(a.data(), n, b.data(), planes[p].normal, planes[p].offset);
            std::copy(b.begin(), b.begin() + n, a.begin());
        }
        if (n < 3) continue;
        // Drop repeated points (a corner on the cut line comes out twice):
        // zero-area triangles confuse the software rasteriser's quad detection.
        int m = 0;
        for (int k = 0; k < n; ++k) {
            const Vector2& p = a[k].p;
            if (m > 0 && std::fabs(p.x - a[m - 1].p.x) < 1e-4f && std::fabs(p.y - a[m - 1].p.y) < 1e-4f) continue;
            if (k == n - 1 && m > 0 && std::fabs(p.x - a[0].p.x) < 1e-4f && std::fabs(p.y - a[0].p.y) < 1e-4f) continue;
            a[m++] = a[k];
        }
        if (m < 3) continue;
        int first = out.Add(a[0]);
        int prev = out.Add(a[1]);
        for (int k = 2; k < m; ++k) {
            Vector2 u = a[k - 1].p - a[0].p, w = a[k].p - a[0].p;
            int cur = out.Add(a[k]);
            // The cross product is twice the fan triangle's area; slivers are skipped, but prev
            // still advances so the fan stays connected.
            if (std::fabs(u.x * w.y - u.y * w.x) > 1e-6f) out.Triangle(first, prev, cur);
            prev = cur;
        }
    }
}

}  // namespace

void MeshClipper::KeepHalfPlane(Mesh& mesh, Vector2 normal, float offset) {
    // ClipInto reads the mesh while appending to the output, so the two must be separate objects.
    Mesh out;
    HalfPlane plane{normal, offset};
    ClipInto(mesh, &plane, 1, out);
    mesh = std::move(out);
}

void MeshClipper::FillLinear(Mesh& mesh, const Rect& rect, bool horizontal, int origin, float amount) {
    if (amount >= 1) return;
    if (amount <= 0) {
        mesh.Clear();
        return;
    }
    if (horizontal) {
        // For x = 10, width = 100 and amount 0.3, origin 1 keeps x >= 80; otherwise the negated
        // normal keeps x <= 40.
        if (origin == 1) KeepHalfPlane(mesh, {1, 0}, rect.xMax() - amount * rect.width);
        else KeepHalfPlane(mesh, {-1, 0}, -(rect.x + amount * rect.width));
    } else {
        if (origin == 1) KeepHalfPlane(mesh, {0, 1}, rect.yMax() - amount * rect.height);
        else KeepHalfPlane(mesh, {0, -1}, -(rect.y + amount * rect.height));
    }
}

void MeshClipper::FillRadial360(Mesh& mesh, const Rect& rect, int origin, float amount, bool clockwise) {
    if (amount >= 1) return;
    if (amount <= 0) {
        mesh.Clear();
        return;
    }
    constexpr float kPi = 3.14159265358979f;
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    // Angles are counter-clockwise from the right with y up. Origin 2 with amount 0.25 clockwise
    // starts at 90 degrees and covers 0 to 90, the upper right quarter.
    float start = kStart[std::clamp(origin, 0, 3)] * kPi / 180;
    float sweep = amount * 2 * kPi;
    // The sector as [a0, a1] counter-clockwise.
    float a0 = clockwise ? start - sweep : start;
    float a1 = clockwise ? start : start + sweep;
    Vector2 c = rect.center();
    Mesh out;
    // Pieces of at most a quarter turn, each the meet of two half-planes through the centre.
    int pieces = static_cast<int>(std::ceil(sweep / (kPi / 2) - 1e-4f));
    // Two half-planes can only describe a wedge of up to half a turn, hence the split. Amount 0.6
    // is 216 degrees, or 2.4 quarters, giving three wedges of 72 degrees.
    for (int i = 0; i < pieces; ++i) {
        float from = a0 + (a1 - a0) * i / pieces;
        float to = a0 + (a1 - a0) * (i + 1) / pieces;
        Vector2 d0{std::cos(from), std::sin(from)}, d1{std::cos(to), std::sin(to)};
        // Left of d0 (cross(d0, p - c) >= 0) and right of d1 (cross(p - c, d1) >= 0).
        Vector2 n0{-d0.y, d0.x}, n1{d1.y, -d1.x};
        HalfPlane planes[2] = {{n0, n0.x * c.x + n0.y * c.y}, {n1, n1.x * c.x + n1.y * c.y}};
        ClipInto(mesh, planes, 2, out);
    }
    mesh = std::move(out);
}

}  // namespace platform

/*
 * Builds, combines, applies and inverts 2D transforms held as six floats; the default value is the
 * identity.
 */
#pragma once
#include <cmath>

#include "platform/Math.h"

namespace platform {

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Scales, then rotates, then translates: TRS({10, 0}, 90, {2, 1}) takes (1, 0) through (2, 0)
    // and (0, 2) to about (10, 2).
    static Affine TRS(Vector2 t, float degrees, Vector2 s) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right operand applies first: (m * o).Apply(p) matches m.Apply(o.Apply(p)) up to
    // rounding.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Inverse() const {
        float det = a * d - b * c;
        // A collapsed transform, such as a zero scale, yields the identity instead of dividing by
        // zero.
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
};

}  // namespace platform

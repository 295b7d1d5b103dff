#pragma once
#include <cmath>
#include <cstdint>

#include "platform/Math.h"

namespace platform {

// How a tween interpolates a value type. Specialise it to tween another type:
// Lerp(a, b, t) for t that may leave [0, 1] (back and elastic curves), plus
// Add and Sub for relative and incremental tweens.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
};

// Whole numbers (counters): rounded to the nearest integer.
template <>
struct TweenValueTraits<int32_t> {
    static int32_t Lerp(int32_t a, int32_t b, float t) {
        return static_cast<int32_t>(std::lround(a + (static_cast<double>(b) - a) * t));
    }
    static int32_t Add(int32_t a, int32_t b) { return a + b; }
    static int32_t Sub(int32_t a, int32_t b) { return a - b; }
};

template <>
struct TweenValueTraits<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
};

template <>
struct TweenValueTraits<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
};

// Colours are interpolated per channel and not clamped (an overshooting
// curve may briefly leave 0..1; the renderer clamps).
template <>
struct TweenValueTraits<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
};

}  // namespace platform

#pragma once
#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace platform {

// Cuts triangles to the part an Image's fill shows. Colours and texture
// coordinates are interpolated along the cut.
class MeshClipper {
public:
    // Keeps the part of `mesh` where dot(normal, p) >= offset.
    static void KeepHalfPlane(Mesh& mesh, Vector2 normal, float offset);
    // Horizontal (origin 0 left, 1 right) or vertical (0 bottom, 1 top) fill
    // of `amount` (0..1) of `rect`.
    static void FillLinear(Mesh& mesh, const Rect& rect, bool horizontal, int origin, float amount);
    // Radial fill around the centre of `rect`, starting at origin (0 bottom,
    // 1 right, 2 top, 3 left) and sweeping amount x 360 degrees.
    static void FillRadial360(Mesh& mesh, const Rect& rect, int origin, float amount, bool clockwise);
};

}  // namespace platform

/*
 * Sums half the absolute cross product of each index triple, so winding does not matter and
 * overlaps count repeatedly.
 */
#include "platform/render/Mesh.h"

#include <cmath>

namespace platform {

float Mesh::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector2 a = vertices[indices[i]].p, b = vertices[indices[i + 1]].p, c = vertices[indices[i + 2]].p;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

}  // namespace platform

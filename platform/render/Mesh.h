#pragma once
#include <vector>

#include "platform/Math.h"

namespace platform {

// One corner of a triangle in an element's local space: position, colour
// (straight alpha) and texture coordinate.
struct MeshVertex {
    Vector2 p;
    Color c;
    Vector2 uv;
};

// Triangles in an element's local space, before they are placed on a target.
class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    int Add(const MeshVertex& v) {
        vertices.push_back(v);
        return static_cast<int>(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    size_t triangleCount() const { return indices.size() / 3; }
    // Unit-less area of the triangles (tests and clipping checks).
    float Area() const;
};

}  // namespace platform

#pragma once
#include <optional>

#include "platform/Math.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace platform {

// Builds the triangles of a flat shape (rect, rounded rect, circle, ring,
// outline) in local space. Rounded edges get a feather one pixel wide so
// they look smooth on any target: `pixel` is the size of one target pixel
// in local units along x and y.
class ShapeMesher {
public:
    struct Paint {
        Color color = Color::White();
        std::optional<Image::Gradient> gradient;
        // Texture coordinates span the rect (v grows downwards).
        Color At(const Rect& r, Vector2 p) const;
    };

    struct Shape {
        Sprite::Shape kind = Sprite::Shape::Rect;
        Rect rect;
        float radius = 0;
        float thickness = 0;
        Vector2 pixel{1, 1};
        // Feather straight edges too (for rotated or scaled-off-axis rects).
        bool featherRect = false;
    };

    static void Build(const Shape& shape, const Paint& paint, Mesh& out);
    // Segments per quarter arc for a radius of `pixels` target pixels.
    static int ArcSegments(float pixels);
};

}  // namespace platform

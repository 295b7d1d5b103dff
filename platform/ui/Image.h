#pragma once
#include <optional>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

// A coloured picture filling its element's rectangle, drawn plain or
// partially filled.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    struct Gradient {
        Color from = Color::White();
        Color to = Color::White();
        bool vertical = true;  // from bottom to top; otherwise left to right
    };

    std::optional<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    std::optional<Gradient> gradient;

    Image() = default;
    explicit Image(Color c) { color = c; }
    Image(Color c, Sprite s) : sprite(std::move(s)) { color = c; }
};

}  // namespace platform

#pragma once
#include <cstdint>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

// Dissolves the element's image through a noise pattern stretched over the
// element's rectangle: factor 0 draws the image intact, 1 hides it; in
// between, the parts whose noise is below the factor are gone and a thin
// band at the edge is drawn in `color` (added to what is below when
// `additive`). A Text on the element just fades.
class Dissolve : public Behaviour {
public:
    float factor = 0;
    Color color = Color::White();
    bool additive = false;
    // Width of the coloured edge band, in noise units (0..1).
    float edgeWidth = 0.08f;
    // Noise cells across the rectangle (larger = finer grain).
    float cells = 6;
    uint32_t seed = 1;
    // The transition pattern's name (one built-in noise pattern today).
    std::string texture = "_dissolve";

    Dissolve() = default;
    Dissolve(float f, Color c, bool add) : factor(f), color(c), additive(add) {}

    void SetFactor(float f) { factor = f < 0 ? 0 : f > 1 ? 1 : f; }
};

}  // namespace platform

#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

struct SDL_Surface;

namespace platform {

// Paints a flat shape (rounded rect, circle, ring, outline) into a picture
// of whole pixels with exact anti-aliased edges (coverage from the distance
// to the outline), colour and gradient baked in. Drawing such a picture is
// the fastest thing SDL's software renderer does, so shapes are drawn this
// way on every target. Optionally cut by a dissolve pattern.
class ShapeRasterizer {
public:
    struct ShapeSpec {
        Sprite::Shape kind = Sprite::Shape::RoundedRect;
        int width = 0, height = 0;     // pixels
        float radius = 0;              // corner radius in pixels (RoundedRect)
        float thickness = 0;           // band width in pixels (Ring, outlined RoundedRect)
        Color color = Color::White();
        std::optional<Image::Gradient> gradient;
        // Dissolve: 0 = none. Pixels whose noise is below the factor are gone;
        // `dissolveEdge` paints only the band just above it (in `color`).
        float dissolve = 0;
        float dissolveBand = 0.08f;
        bool dissolveEdge = false;
        uint32_t dissolveSeed = 1;
        int dissolveCells = 6;

        // Identity of the picture (cache key).
        std::string Key() const;
        void AppendKey(std::string& out) const;
    };

    // A new ARGB8888 surface (straight alpha), or nullptr for an empty size.
    static SDL_Surface* Rasterize(const ShapeSpec& shape);
    // Coverage (0..1) of the pixel whose centre is (px, py) (tests).
    static float Coverage(const ShapeSpec& shape, float px, float py);
    // The dissolve noise at (u, v) in 0..1 (smooth, full range 0..1).
    static float Noise(uint32_t seed, int cells, float u, float v);
    // How much of a pixel whose noise is `n` a dissolve at `factor` keeps
    // (0..1, with a soft step).
    static float DissolveKeep(float n, float factor) {
        const float k = (n - factor) / 0.02f + 0.5f;
        return k < 0 ? 0 : k > 1 ? 1 : k;
    }
};

}  // namespace platform

#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Affine.h"
#include "platform/Math.h"
#include "platform/render/ShapeRasterizer.h"

namespace platform {

// A dissolving shape painted straight on the target's pixel grid: the
// shape's dissolving body with its edge band laid over it, placed by its
// turn and scale and cut by a radial fill, sampled at each target pixel's
// centre. Drawn upright as a 1:1 copy it takes the copy path instead of
// turned, textured triangles, and only the pixels around the part that
// shows are painted (a wheel's slice is an eighth of its circle).
class DissolvePicture {
public:
    struct Placement {
        Rect rect;        // the shape's local rectangle (y-up)
        Affine toTarget;  // local to target pixels
        bool radial = false;
        int origin = 0;
        float amount = 1;
        bool clockwise = true;
    };

    // Target pixels the shape may touch, inside `clip` (w <= 0: none).
    static SDL_Rect Bounds(const Placement& at, Sprite::Shape kind, const SDL_Rect& clip);
    // Finds what stays while only the factor changes, each pixel's coverage
    // and noise, for `shape` (in picture pixels, its dissolve's seed and
    // cells set) at `at` over `area`; nothing when it is what was prepared last.
    void Prepare(const ShapeRasterizer::ShapeSpec& shape, const Placement& at, const SDL_Rect& area);
    // Identity of the prepared pixels (a picture's cache key starts with it).
    const std::string& key() const { return key_; }
    const SDL_Rect& area() const { return area_; }
    // The prepared shape dissolved at `factor` in `body`, its band (`band`
    // noise units wide) in `edge` over it: a new ARGB8888 surface of the area.
    SDL_Surface* Paint(float factor, float band, Color body, Color edge) const;

private:
    std::string key_;
    SDL_Rect area_{0, 0, 0, 0};
    std::vector<uint8_t> coverage_;  // per pixel of the area, 0..255
    std::vector<uint16_t> noise_;    // per pixel, 0..65535
};

}  // namespace platform

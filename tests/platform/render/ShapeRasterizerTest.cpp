// A rasterised shape's every pixel is its coverage times its colour (and
// its dissolve): the rows of circles and rings that skip the distance inside
// and outside give the same pixels as asking each pixel.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/render/ShapeRasterizer.h"

namespace platform::test {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The picture as each pixel's coverage gives it (no gradient, no dissolve).
uint32_t Expected(const ShapeRasterizer::ShapeSpec& s, int x, int y) {
    float a = s.color.a * ShapeRasterizer::Coverage(s, x + 0.5f, y + 0.5f);
    if (a <= 0) return 0;
    return (static_cast<uint32_t>(Byte(a)) << 24) | (static_cast<uint32_t>(Byte(s.color.r)) << 16) |
           (static_cast<uint32_t>(Byte(s.color.g)) << 8) | Byte(s.color.b);
}

TEST(ShapeRasterizer, ADissolvingCircleMatchesItsCoverageAndNoiseEverywhere) {
    ShapeRasterizer::ShapeSpec s;
    s.kind = Sprite::Shape::Circle;
    s.width = s.height = 301;
    s.color = {0.2f, 0.7f, 0.9f, 1};
    s.dissolve = 0.45f;
    for (bool edge : {false, true}) {
        s.dissolveEdge = edge;
        SDL_Surface* picture = ShapeRasterizer::Rasterize(s);
        ASSERT_NE(picture, nullptr);
        int differing = 0;
        for (int y = 0; y < s.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch);
            for (int x = 0; x < s.width; ++x) {
                float cov = ShapeRasterizer::Coverage(s, x + 0.5f, y + 0.5f);
                float n = ShapeRasterizer::Noise(s.dissolveSeed, s.dissolveCells, (x + 0.5f) / s.width, (y + 0.5f) / s.height);
                auto ramp = [](float v, float at) { return std::clamp((v - at) / 0.02f + 0.5f, 0.0f, 1.0f); };
                float keep = ramp(n, s.dissolve);
                if (cov > 0) cov *= edge ? keep * (1 - ramp(n, s.dissolve + s.dissolveBand)) : keep;
                float a = s.color.a * cov;
                uint32_t want = a <= 0 ? 0u
                                       : (static_cast<uint32_t>(Byte(a)) << 24) | (static_cast<uint32_t>(Byte(s.color.r)) << 16) |
                                             (static_cast<uint32_t>(Byte(s.color.g)) << 8) | Byte(s.color.b);
                differing += row[x] != want;
            }
        }
        EXPECT_EQ(differing, 0) << (edge ? "edge" : "body");
        SDL_FreeSurface(picture);
    }
}

TEST(ShapeRasterizer, CirclesAndRingsMatchTheirCoverageEverywhere) {
    struct Case {
        Sprite::Shape kind;
        int size;
        float thickness;
    };
    const Case cases[] = {
        {Sprite::Shape::Circle, 737, 0}, {Sprite::Shape::Circle, 738, 0}, {Sprite::Shape::Circle, 3, 0},
        {Sprite::Shape::Circle, 64, 0},  {Sprite::Shape::Ring, 400, 10},  {Sprite::Shape::Ring, 41, 2.5f},
        {Sprite::Shape::Ring, 30, 20},   {Sprite::Shape::RoundedRect, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + std::to_string(c.size));
        ShapeRasterizer::ShapeSpec s;
        s.kind = c.kind;
        s.width = s.height = c.size;
        s.radius = 12;
        s.thickness = c.thickness;
        s.color = {0.9f, 0.4f, 0.2f, 0.8f};
        SDL_Surface* picture = ShapeRasterizer::Rasterize(s);
        ASSERT_NE(picture, nullptr);
        int differing = 0;
        for (int y = 0; y < s.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch);
            for (int x = 0; x < s.width; ++x) differing += row[x] != Expected(s, x, y);
        }
        EXPECT_EQ(differing, 0);
        SDL_FreeSurface(picture);
    }
}

}  // namespace
}  // namespace platform::test

// Triangles filled row by row: a fan of thin triangles around a centre (a
// circle's core) and a quad's two halves each take every pixel inside them
// exactly once, a clipped fill gives exactly the pixels of a whole one, and
// corners far beyond the surface fill just what lies inside.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/TriangleFill.h"

namespace platform::test {
namespace {

using Triangles = std::vector<std::array<SDL_FPoint, 3>>;

Triangles Fan(SDL_FPoint c, float radius, int pieces, float turn) {
    Triangles out;
    for (int i = 0; i < pieces; ++i) {
        const float a0 = turn + 6.2831853f * i / pieces, a1 = turn + 6.2831853f * (i + 1) / pieces;
        out.push_back({c, {c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)},
                       {c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)}});
    }
    return out;
}

// How many times each pixel was blended (a quarter-alpha white over black, counted back from the red byte).
std::vector<int> Coverage(const Triangles& triangles, const SDL_Rect& clip) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 255));
    for (const auto& t : triangles) {
        const SDL_FPoint corners[3] = {t[0], t[1], t[2]};
        EXPECT_TRUE(TriangleFill::Fill(s, clip, corners, SDL_Color{255, 255, 255, 64}, SDL_BLENDMODE_BLEND));
    }
    std::vector<int> layers;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t r = static_cast<uint8_t*>(s->pixels)[y * s->pitch + x * 4];
            layers.push_back(r == 0 ? 0 : r < 100 ? 1 : 2);  // one layer gives 64, two 112
        }
    SDL_FreeSurface(s);
    return layers;
}

TEST(TriangleFill, SharedEdgesTakeEachPixelOnceAndClipsCutExactly) {
    const Triangles cases[] = {
        Fan({31.3f, 22.7f}, 20.4f, 24, 0.13f),
        Fan({32, 24}, 23, 7, 0),  // centres and corners on whole and half pixels
        {{SDL_FPoint{3.5f, 4.25f}, {60.1f, 9.7f}, {55.3f, 44.2f}}, {SDL_FPoint{3.5f, 4.25f}, {55.3f, 44.2f}, {6.6f, 40.5f}}},
    };
    for (const Triangles& triangles : cases) {
        const std::vector<int> whole = Coverage(triangles, {0, 0, -1, -1});
        int inside = 0;
        for (int layers : whole) {
            EXPECT_LE(layers, 1);
            inside += layers;
        }
        EXPECT_GT(inside, 900);
        // The centre of the fan or quad is inside, with no hole around it.
        for (int y = 20; y < 28; ++y)
            for (int x = 28; x < 36; ++x) EXPECT_EQ(whole[static_cast<size_t>(y * 64 + x)], 1) << x << "," << y;
        const SDL_Rect clip{13, 9, 21, 17};
        const std::vector<int> clipped = Coverage(triangles, clip);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool in = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                EXPECT_EQ(clipped[static_cast<size_t>(y * 64 + x)], in ? whole[static_cast<size_t>(y * 64 + x)] : 0);
            }
    }
}

TEST(TriangleFill, CornersFarBeyondTheSurfaceFillWhatLiesInside) {
    // A scaled-up element's triangles can reach far past the target: the part inside is filled once.
    const Triangles huge = {{SDL_FPoint{-3e9f, -10}, {3e9f, -10}, {0, 4e9f}}};
    for (int layers : Coverage(huge, {0, 0, -1, -1})) EXPECT_EQ(layers, 1);
    const Triangles outside = {{SDL_FPoint{-3e9f, -5e9f}, {3e9f, -5e9f}, {0, -2e9f}}};
    for (int layers : Coverage(outside, {0, 0, -1, -1})) EXPECT_EQ(layers, 0);
}

TEST(TriangleFill, OpaqueColoursAreWrittenAndOtherModesLeftToSdl) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    const SDL_FPoint corners[3] = {{0, 0}, {8, 0}, {0, 8}};
    EXPECT_FALSE(TriangleFill::Fill(s, {0, 0, -1, -1}, corners, SDL_Color{10, 20, 30, 255}, SDL_BLENDMODE_ADD));
    EXPECT_EQ(static_cast<Uint32*>(s->pixels)[0], 0u);
    EXPECT_TRUE(TriangleFill::Fill(s, {0, 0, -1, -1}, corners, SDL_Color{10, 20, 30, 255}, SDL_BLENDMODE_BLEND));
    EXPECT_EQ(static_cast<Uint32*>(s->pixels)[0], 0xff0a141eu);
    EXPECT_EQ(static_cast<Uint32*>(s->pixels)[7 * 8 + 7], 0u);  // beyond the long edge
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace platform::test

// Textured triangles mapped row by row: a quad placed 1:1 on whole pixels
// gives exactly the plain copy's pixels (the mapping lands on texel centres,
// the blend is the copy's), a turned quad's two halves blend each pixel at
// most once, a clipped draw gives exactly the pixels of a whole one inside
// the clip and nothing outside, and textures that cannot be read in place
// are left to SDL.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render/TextureBlit.h"
#include "platform/render/TextureTriangle.h"

namespace platform::test {
namespace {

constexpr int kW = 64, kH = 48;

void Noise(void* pixels, int bytes, uint32_t seed) {
    auto* p = static_cast<uint8_t*>(pixels);
    for (int i = 0; i < bytes; ++i) {
        seed = seed * 1664525u + 1013904223u;
        p[i] = static_cast<uint8_t>(seed >> 24);
    }
}

struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Canvas() { Noise(surface->pixels, surface->pitch * surface->h, 3); }
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<uint8_t> Pixels() const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels);
        return {p, p + static_cast<size_t>(surface->pitch) * surface->h};
    }
    // A streaming ARGB8888 picture of every kind of texel (clear, opaque, in between), as TextureCache makes them.
    SDL_Texture* Picture(int w, int h) const {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* pixels;
        int pitch;
        SDL_LockTexture(t, nullptr, &pixels, &pitch);
        Noise(pixels, pitch * h, 9);
        auto* p = static_cast<uint32_t*>(pixels);
        for (int i = 0; i < w * h; ++i) {
            if (i % 7 == 0) p[i] &= 0x00ffffffu;
            else if (i % 5 == 3) p[i] |= 0xff000000u;
        }
        SDL_UnlockTexture(t);
        return t;
    }
};

// The quad TL, TR, BR, BL as two triangles 0-1-2 and 0-2-3, as the draw list makes it.
void DrawQuad(Canvas& c, const SDL_Rect& clip, SDL_Texture* t, const SDL_FPoint (&q)[4], SDL_Color tint) {
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int half = 0; half < 2; ++half) {
        const int a = 0, b = half ? 2 : 1, d = half ? 3 : 2;
        const SDL_FPoint corners[3] = {q[a], q[b], q[d]};
        const SDL_FPoint coords[3] = {uv[a], uv[b], uv[d]};
        EXPECT_TRUE(TextureTriangle::Blend(c.surface, clip, t, corners, coords, tint));
    }
}

TEST(TextureTriangle, AQuadOnWholePixelsGivesThePlainCopysPixels) {
    for (SDL_Color tint : {SDL_Color{255, 255, 255, 255}, SDL_Color{136, 190, 155, 77}}) {
        Canvas mapped, copied;
        SDL_Texture* t = mapped.Picture(24, 18);
        SDL_Texture* same = copied.Picture(24, 18);
        const SDL_FPoint quad[4] = {{5, 7}, {29, 7}, {29, 25}, {5, 25}};
        DrawQuad(mapped, {0, 0, -1, -1}, t, quad, tint);
        ASSERT_TRUE(TextureBlit::Blend(copied.surface, {0, 0, kW, kH}, same, {0, 0, 24, 18}, {5, 7}, tint));
        EXPECT_EQ(mapped.Pixels(), copied.Pixels()) << "tint alpha " << int(tint.a);
    }
}

TEST(TextureTriangle, ATurnedQuadBlendsEachPixelOnceAndClipsCutExactly) {
    // Turned by 0.5 rad around (31.3, 22.6), 40 x 12 (a spoke).
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    SDL_FPoint quad[4];
    const SDL_FPoint local[4] = {{-20, -6}, {20, -6}, {20, 6}, {-20, 6}};
    for (int i = 0; i < 4; ++i) quad[i] = {31.3f + c * local[i].x - s * local[i].y, 22.6f + s * local[i].x + c * local[i].y};
    {
        // Every texel a quarter opaque, white over black: one layer gives 64 in every channel, two 112.
        Canvas layers;
        SDL_FillRect(layers.surface, nullptr, SDL_MapRGBA(layers.surface->format, 0, 0, 0, 255));
        SDL_Texture* t = layers.Picture(40, 12);
        void* pixels;
        int pitch;
        SDL_LockTexture(t, nullptr, &pixels, &pitch);
        for (int i = 0; i < 40 * 12; ++i) static_cast<uint32_t*>(pixels)[i] = 0x40ffffffu;
        SDL_UnlockTexture(t);
        DrawQuad(layers, {0, 0, -1, -1}, t, quad, {255, 255, 255, 255});
        int inside = 0;
        for (int i = 0; i < kW * kH; ++i) {
            const uint8_t r = static_cast<const uint8_t*>(layers.surface->pixels)[i * 4];
            EXPECT_LT(r, 100) << "pixel " << i << " blended twice";
            inside += r != 0;
        }
        EXPECT_NEAR(inside, 40 * 12, 40);  // about the quad's area
    }
    Canvas whole;
    SDL_Texture* t = whole.Picture(40, 12);
    DrawQuad(whole, {0, 0, -1, -1}, t, quad, {200, 220, 255, 180});
    for (SDL_Rect clip : {SDL_Rect{0, 0, 30, 48}, SDL_Rect{17, 11, 13, 9}, SDL_Rect{40, 20, 24, 28}}) {
        Canvas part;
        SDL_Texture* same = part.Picture(40, 12);
        const std::vector<uint8_t> before = part.Pixels();
        DrawQuad(part, clip, same, quad, {200, 220, 255, 180});
        const std::vector<uint8_t> after = part.Pixels(), want = whole.Pixels();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool in = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                const size_t i = static_cast<size_t>(y) * part.surface->pitch + x * 4;
                EXPECT_EQ(0, std::memcmp(&after[i], in ? &want[i] : &before[i], 4)) << x << "," << y << (in ? " in" : " out");
            }
    }
}

TEST(TextureTriangle, ATextureThatCannotBeReadInPlaceIsLeftToSdl) {
    Canvas c;
    SDL_Texture* fixed = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    const std::vector<uint8_t> before = c.Pixels();
    const SDL_FPoint corners[3] = {{1, 1}, {20, 3}, {9, 30}}, uv[3] = {{0, 0}, {1, 0}, {0, 1}};
    EXPECT_FALSE(TextureTriangle::Blend(c.surface, {0, 0, -1, -1}, fixed, corners, uv, {255, 255, 255, 255}));
    EXPECT_EQ(before, c.Pixels());
}

}  // namespace
}  // namespace platform::test

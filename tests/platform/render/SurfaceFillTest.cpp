// The direct blended fill gives exactly the pixels of SDL's own blended fill
// (the software renderer's), on every 32-bit layout a target may have, over
// any background, cut to the clip.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/render/SurfaceFill.h"

namespace platform::test {
namespace {

struct Case {
    Uint32 format;
    SDL_Color color;
};

// A surface of `format` with a pseudo-random background (the same for a seed).
SDL_Surface* Noisy(Uint32 format, uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, format);
    auto* p = static_cast<uint8_t*>(s->pixels);
    for (int i = 0; i < s->pitch * s->h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        p[i] = static_cast<uint8_t>(seed >> 24);
    }
    // A format without alpha keeps its unused byte at 0, as SDL writes it.
    if (!s->format->Amask)
        for (int i = 0; i < s->w * s->h; ++i) static_cast<uint32_t*>(s->pixels)[i] &= 0x00ffffffu;
    return s;
}

TEST(SurfaceFill, BlendsAsSDLsSoftwareRendererDoes) {
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGBA32, {246, 246, 243, 227}},  // a fading page's panel
        {SDL_PIXELFORMAT_RGBA32, {0, 0, 0, 128}},        // a popup's dimmed background
        {SDL_PIXELFORMAT_RGBA32, {255, 17, 90, 1}},
        {SDL_PIXELFORMAT_RGBA32, {12, 200, 255, 254}},
        {SDL_PIXELFORMAT_ARGB8888, {246, 246, 243, 227}},
        {SDL_PIXELFORMAT_ARGB8888, {90, 30, 200, 77}},
        {SDL_PIXELFORMAT_RGB888, {246, 246, 243, 227}},  // a window's surface
        {SDL_PIXELFORMAT_RGB888, {0, 0, 0, 160}},
    };
    const SDL_Rect rect{3, 2, 31, 19}, clip{5, 0, 40, 15};  // 29 pixels a row: vector runs and a rest
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetPixelFormatName(c.format)) + " alpha " + std::to_string(c.color.a));
        SDL_Surface* theirs = Noisy(c.format, 7);
        SDL_Surface* ours = Noisy(c.format, 7);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs);
        ASSERT_NE(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderSetClipRect(r, &clip);
        SDL_RenderFillRect(r, &rect);
        SDL_RenderFlush(r);
        ASSERT_TRUE(SurfaceFill::Blend(ours, rect, clip, c.color));
        int differing = 0;
        for (int i = 0; i < theirs->w * theirs->h; ++i)
            differing += static_cast<uint32_t*>(theirs->pixels)[i] != static_cast<uint32_t*>(ours->pixels)[i];
        EXPECT_EQ(differing, 0);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(ours);
    }
}

TEST(SurfaceFill, LeavesOtherLayoutsToSDL) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    EXPECT_FALSE(SurfaceFill::Blend(s, {0, 0, 8, 8}, {0, 0, 8, 8}, {1, 2, 3, 100}));
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace platform::test

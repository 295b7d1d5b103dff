// The direct texture copy gives exactly the pixels SDL's software renderer
// gives for the same quad (drawn as the draw list draws it: two triangles
// with one vertex colour), tinted or not, translucent or not, on every
// 32-bit target layout, cut to the clip.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "platform/render/TextureBlit.h"

namespace platform::test {
namespace {

// Makes `to` a copy of `from` (same size and layout).
void CopyPixels(SDL_Surface* from, SDL_Surface* to) { SDL_memcpy(to->pixels, from->pixels, static_cast<size_t>(from->pitch) * from->h); }

void Noise(void* pixels, int bytes, uint32_t seed) {
    auto* p = static_cast<uint8_t*>(pixels);
    for (int i = 0; i < bytes; ++i) {
        seed = seed * 1664525u + 1013904223u;
        p[i] = static_cast<uint8_t>(seed >> 24);
    }
}

SDL_Surface* Target(Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 41, 29, 32, format);
    Noise(s->pixels, s->pitch * s->h, 11);
    if (!s->format->Amask)
        for (int i = 0; i < s->w * s->h; ++i) static_cast<uint32_t*>(s->pixels)[i] &= 0x00ffffffu;
    return s;
}

// A picture with every kind of texel: clear, opaque and in between, and runs of each.
SDL_Texture* Picture(SDL_Renderer* r) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 24, 18);
    void* pixels;
    int pitch;
    SDL_LockTexture(t, nullptr, &pixels, &pitch);
    Noise(pixels, pitch * 18, 5);
    auto* p = static_cast<uint32_t*>(pixels);
    for (int i = 0; i < 24 * 18; i += 7) p[i] &= 0x00ffffffu;  // clear
    for (int i = 3; i < 24 * 18; i += 5) p[i] |= 0xff000000u;  // opaque
    for (int i = 0; i < 24 * 4; ++i) p[i] |= 0xff000000u;        // whole rows opaque,
    for (int i = 24 * 4; i < 24 * 7; ++i) p[i] &= 0x00ffffffu;   // and clear
    SDL_UnlockTexture(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

TEST(TextureBlit, CopiesAsSDLsSoftwareRendererDoes) {
    const Uint32 formats[] = {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 131}, {43, 47, 54, 255}, {136, 190, 155, 77}};
    const SDL_Rect src{2, 3, 20, 14}, clip{6, 0, 40, 16};
    const SDL_Point at{4, 5};
    for (Uint32 format : formats)
        for (SDL_Color tint : tints) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " tint " + std::to_string(tint.r) + "," +
                         std::to_string(tint.a));
            SDL_Surface* theirs = Target(format);
            SDL_Surface* ours = Target(format);
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs);
            SDL_Texture* t = Picture(r);
            // The quad the draw list makes: corners TL, TR, BR, BL; triangles 0-1-2 and 0-2-3.
            const float x0 = static_cast<float>(at.x), y0 = static_cast<float>(at.y);
            const float x1 = x0 + static_cast<float>(src.w), y1 = y0 + static_cast<float>(src.h);
            const float u0 = src.x / 24.0f, v0 = src.y / 18.0f, u1 = (src.x + src.w) / 24.0f, v1 = (src.y + src.h) / 18.0f;
            SDL_Vertex v[4] = {{{x0, y0}, tint, {u0, v0}}, {{x1, y0}, tint, {u1, v0}}, {{x1, y1}, tint, {u1, v1}},
                               {{x0, y1}, tint, {u0, v1}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderSetClipRect(r, &clip);
            SDL_RenderGeometry(r, t, v, 4, idx, 6);
            SDL_RenderFlush(r);
            const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
            if (plain && format != SDL_PIXELFORMAT_RGBA32) {
                // Left to SDL (its own layouts' vector blends round otherwise).
                EXPECT_FALSE(TextureBlit::Blend(ours, clip, t, src, at, tint));
                CopyPixels(theirs, ours);
            } else {
                ASSERT_TRUE(TextureBlit::Blend(ours, clip, t, src, at, tint));
            }
            int differing = 0, first = -1;
            for (int i = 0; i < theirs->w * theirs->h; ++i)
                if (static_cast<uint32_t*>(theirs->pixels)[i] != static_cast<uint32_t*>(ours->pixels)[i]) {
                    if (first < 0) first = i;
                    ++differing;
                }
            EXPECT_EQ(differing, 0) << "first at " << first % theirs->w << "," << first / theirs->w << ": SDL "
                                    << std::hex << (first >= 0 ? static_cast<uint32_t*>(theirs->pixels)[first] : 0)
                                    << " ours " << (first >= 0 ? static_cast<uint32_t*>(ours->pixels)[first] : 0);
            SDL_DestroyTexture(t);
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(theirs);
            SDL_FreeSurface(ours);
        }
}

TEST(TextureBlit, LeavesTexturesItCannotReadToSDL) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SDL_Texture* fixed = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    SDL_Texture* other = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, 4, 4);
    EXPECT_FALSE(TextureBlit::Blend(s, {0, 0, 8, 8}, fixed, {0, 0, 4, 4}, {0, 0}, {255, 255, 255, 255}));
    EXPECT_FALSE(TextureBlit::Blend(s, {0, 0, 8, 8}, other, {0, 0, 4, 4}, {0, 0}, {255, 255, 255, 255}));
    SDL_DestroyTexture(fixed);
    SDL_DestroyTexture(other);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace platform::test

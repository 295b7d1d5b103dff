// The texture cache keeps what a screen shows even when that is more than
// its budget (remaking pictures every frame is what made the wheel slow),
// and lets go of what is no longer shown.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/render/TextureCache.h"

namespace platform::test {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        cache_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // A 16 x 16 picture: 1 KiB, so a 3 KiB cache holds three.
    static SDL_Surface* Picture() { return SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32); }
    TextureCache& Cache() {
        if (!cache_) cache_ = std::make_unique<TextureCache>(renderer_, 3 * 1024);
        return *cache_;
    }
    // One frame drawing `fresh` (when given) and then the pictures `first` ..
    // `first + count - 1`, each made where missing.
    void Frame(int first, int count, const std::string& fresh = "") {
        auto& cache = Cache();
        cache.MarkFrame();
        if (!fresh.empty()) cache.Insert(fresh, Picture());
        for (int i = first; i < first + count; ++i) {
            std::string key = "p" + std::to_string(i);
            if (!cache.Find(key)) cache.Insert(key, Picture());
        }
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> cache_;
};

TEST_F(TextureCacheTest, AScreenNeedingMoreThanTheBudgetKeepsItsPictures) {
    // Five pictures on screen, and a new one each frame (a number counting up).
    Frame(0, 5);
    auto made = Cache().created();
    for (int f = 0; f < 10; ++f) Frame(0, 5, "n" + std::to_string(f));
    EXPECT_EQ(Cache().created(), made + 10);  // only the new ones were made
    EXPECT_NE(Cache().Find("p0"), nullptr);
    EXPECT_EQ(Cache().Find("n0"), nullptr);  // long gone from the screen
}

TEST_F(TextureCacheTest, PicturesDrawnEveryOtherFrameAreKept) {
    // A picture shown on alternate frames (a size that flips as a shape turns) stays.
    Frame(0, 3);
    auto made = Cache().created();
    for (int f = 0; f < 10; ++f) Frame(f % 2 ? 0 : 3, 3);
    EXPECT_EQ(Cache().created(), made + 3);
}

TEST_F(TextureCacheTest, PicturesNoLongerShownGoWhenOverBudget) {
    Frame(0, 5);
    for (int f = 0; f < static_cast<int>(TextureCache::kInUseFrames); ++f) Frame(10, 1);
    Frame(11, 1);  // the five are no longer in use: over budget, they go
    EXPECT_LE(Cache().bytes(), 3u * 1024);
    EXPECT_EQ(Cache().Find("p0"), nullptr);
    EXPECT_NE(Cache().Find("p11"), nullptr);
}

}  // namespace
}  // namespace platform::test

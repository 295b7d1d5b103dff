// A frame's drawing allocates nothing once the textures it shows exist, and
// an idle frame neither draws nor allocates. This program counts every
// operator new while a test has counting on.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The counting operator new below hands out malloc's memory, freed by the matching delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "TestGame.h"
#include "platform/render/Renderer.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

// Allocations made while `run` runs.
template <typename F>
long Allocations(F&& run) {
    gAllocations = 0;
    gCounting = true;
    run();
    gCounting = false;
    return gAllocations;
}
}  // namespace

void* operator new(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using testing_support::TestGame;

TEST(FrameAllocation, RevealFramesDrawWithoutAllocatingOnceTheirTexturesExist) {
    for (auto size : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(size.first);
        TestGame game;
        game.UseWords("CRANE,STONE,APPLE");
        platform::Renderer renderer(game.scene());
        long drawing = 0;
        // The first level makes the textures; the second plays the same row again.
        for (int round = 0; round < 2; ++round) {
            game.Start(u"APPLE");
            game.Advance(1);
            game.Run("type stone\nkey ENTER");
            for (int f = 0; f < 150; ++f) {
                game.scene().Frame();
                long n = Allocations([&] { renderer.RenderOffscreen(size.first, size.second); });
                if (round == 1) drawing += n;
            }
        }
        EXPECT_EQ(drawing, 0);
    }
}

TEST(FrameAllocation, AnIdleFrameNeitherDrawsNorAllocates) {
    TestGame game;
    game.UseWords("CRANE,STONE,APPLE");
    platform::Renderer renderer(game.scene());
    game.Start(u"APPLE");
    game.Run("type stone\nkey ENTER");
    game.Advance(3);
    renderer.RenderOffscreen(1080, 1920);
    for (int f = 0; f < 30; ++f) {
        long n = Allocations([&] {
            game.scene().Frame();
            renderer.RenderOffscreen(1080, 1920, false);
        });
        EXPECT_EQ(n, 0) << "frame " << f;
        EXPECT_FALSE(renderer.lastFrame().drawn) << "frame " << f;
    }
}

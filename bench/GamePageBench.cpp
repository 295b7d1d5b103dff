// Whole game page on the offscreen path: the frames of a row's reveal
// (update + render) beside a plain memory copy of one frame at the same
// size, an idle frame, and start-up to the first interactive frame.
// Sizes are the arguments width/height: BM_GamePageFrameMidReveal/1080/1920.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "BenchGame.h"
#include "platform/Utf.h"
#include "platform/render/Renderer.h"
#include "shell/HeadlessDriver.h"

namespace {
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Sizes(benchmark::internal::Benchmark* b) { b->Args({540, 960})->Args({1080, 1920}); }

// One memcpy of a width x height RGBA frame: the floor a frame is measured against.
void BM_FrameCopy(benchmark::State& state) {
    size_t bytes = static_cast<size_t>(state.range(0)) * static_cast<size_t>(state.range(1)) * 4;
    std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_FrameCopy)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// Each iteration is the next frame of a row turning over (from the frame
// after Enter to the end of the reveal); a new level starts, untimed, when
// the reveal is over. Counters: the median and worst frame in ms, and the
// median over one memcpy of the frame measured here.
void BM_GamePageFrameMidReveal(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    constexpr int kRevealFrames = 100;
    auto scene = MakeBenchGame();
    platform::Renderer renderer(*scene);
    std::ostringstream sink;
    Scripts::Shell::HeadlessDriver driver(*scene, sink);
    std::vector<double> frames;
    size_t pixels = 0, rects = 0;
    int frame = kRevealFrames;
    for (auto _ : state) {
        if (frame == kRevealFrames) {
            state.PauseTiming();
            PlayToReveal(driver, *scene, 0);
            renderer.RenderOffscreen(w, h);
            frame = 0;
            state.ResumeTiming();
        }
        auto t0 = Clock::now();
        scene->Frame();
        renderer.RenderOffscreen(w, h);
        frames.push_back(Ms(Clock::now() - t0));
        pixels += renderer.lastFrame().pixels;
        rects += renderer.lastFrame().rects;
        ++frame;
    }
    // The copy floor, timed in the same run.
    size_t bytes = static_cast<size_t>(w) * h * 4;
    std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
    std::vector<double> copies;
    for (int i = 0; i < 50; ++i) {
        auto t0 = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        copies.push_back(Ms(Clock::now() - t0));
    }
    double median = Median(frames), copy = Median(copies);
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["copy_ms"] = copy;
    state.counters["ratio_to_copy"] = copy > 0 ? median / copy : 0;
    double n = static_cast<double>(std::max<size_t>(frames.size(), 1));
    state.counters["redrawn_share"] = static_cast<double>(pixels) / n / (static_cast<double>(w) * h);
    state.counters["rects"] = static_cast<double>(rects) / n;
}
BENCHMARK(BM_GamePageFrameMidReveal)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_GamePageIdleFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    auto scene = MakeBenchGame();
    platform::Renderer renderer(*scene);
    std::ostringstream sink;
    Scripts::Shell::HeadlessDriver driver(*scene, sink);
    driver.Execute("resume");
    scene->Advance(2.0f);
    renderer.RenderOffscreen(w, h);
    for (auto _ : state) {
        scene->Frame();
        // An unchanged frame: the renderer notices and draws nothing.
        benchmark::DoNotOptimize(renderer.RenderOffscreen(w, h, false));
    }
    state.counters["drawn"] = renderer.lastFrame().drawn ? 1 : 0;
}
BENCHMARK(BM_GamePageIdleFrame)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// Drawing alone: the same mid-level frame drawn whole again and again.
void BM_GamePageRedraw(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    auto scene = MakeBenchGame();
    platform::Renderer renderer(*scene);
    renderer.partialRedraw = false;
    std::ostringstream sink;
    Scripts::Shell::HeadlessDriver driver(*scene, sink);
    PlayToReveal(driver, *scene, 3.0f);
    renderer.RenderOffscreen(w, h);
    for (auto _ : state) renderer.RenderOffscreen(w, h);
}
BENCHMARK(BM_GamePageRedraw)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_StartToFirstInteractiveFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto scene = MakeBenchGame();
        platform::Renderer renderer(*scene);
        std::ostringstream sink;
        Scripts::Shell::HeadlessDriver driver(*scene, sink);
        driver.Execute("resume");
        renderer.RenderOffscreen(540, 960);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstInteractiveFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();

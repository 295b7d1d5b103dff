#pragma once
// Times an animated screen frame by frame (update + render on the offscreen
// path) and reports what a phone's frame budget is judged on: the median,
// 99th percentile and worst frame, the share of the target redrawn, the time
// per redrawn pixel, and a plain memory copy of one frame timed in the same
// run (the floor the frames are measured against, as loaded as they were).
//
// Each benchmark iteration is one run of the animation: `setup` brings the
// game to the frame before it (untimed, drawn once so only the animation's
// own changes are redrawn), then `frames` frames are timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "BenchGame.h"
#include "platform/render/Renderer.h"
#include "shell/HeadlessDriver.h"

struct BenchScreen {
    std::unique_ptr<platform::Scene> scene;
    std::unique_ptr<platform::Renderer> renderer;
    std::ostringstream sink;
    std::unique_ptr<Scripts::Shell::HeadlessDriver> driver;

    void Make(const std::string& language = "en") {
        driver.reset();
        renderer.reset();
        scene.reset();
        scene = MakeBenchGame(language);
        renderer = std::make_unique<platform::Renderer>(*scene);
        driver = std::make_unique<Scripts::Shell::HeadlessDriver>(*scene, sink);
    }
    void Run(const std::string& line) { driver->Execute(line); }
    void Advance(float seconds) { scene->Advance(seconds); }
};

struct ScreenAnimation {
    // Untimed: brings the game to the frame before the animation (false: it cannot).
    std::function<bool(BenchScreen&)> setup;
    int frames = 60;
    // Timed, before each frame (a scroll step, a tap in the middle of the animation).
    std::function<void(BenchScreen&, int frame)> beforeFrame;
    // Each run starts with a new renderer (its texture cache empty but for the
    // frame drawn before the animation), or a whole new game.
    bool freshRenderer = false;
    bool freshGame = false;
};

inline double BenchMs(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The value below which `share` of `v` lies (v sorted).
inline double BenchQuantile(const std::vector<double>& v, double share) {
    if (v.empty()) return 0;
    size_t i = static_cast<size_t>(share * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Median of 50 memcpy's of one width x height RGBA frame, in ms.
inline double FrameCopyMs(int w, int h) {
    size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
    std::vector<double> copies;
    for (int i = 0; i < 50; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        copies.push_back(BenchMs(std::chrono::steady_clock::now() - t0));
    }
    std::sort(copies.begin(), copies.end());
    return BenchQuantile(copies, 0.5);
}

inline void MeasureScreen(benchmark::State& state, const ScreenAnimation& animation) {
    using Clock = std::chrono::steady_clock;
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    BenchScreen screen;
    screen.Make();
    std::vector<double> frames;
    double pixels = 0, ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (animation.freshGame) screen.Make();
        else if (animation.freshRenderer) screen.renderer = std::make_unique<platform::Renderer>(*screen.scene);
        if (!animation.setup(screen)) {
            state.SkipWithError("the animation did not start");
            break;
        }
        screen.renderer->RenderOffscreen(w, h);
        state.ResumeTiming();
        for (int f = 0; f < animation.frames; ++f) {
            auto t0 = Clock::now();
            if (animation.beforeFrame) animation.beforeFrame(screen, f);
            screen.scene->Frame();
            screen.renderer->RenderOffscreen(w, h);
            double t = BenchMs(Clock::now() - t0);
            frames.push_back(t);
            ms += t;
            pixels += static_cast<double>(screen.renderer->lastFrame().pixels);
        }
    }
    double copy = FrameCopyMs(w, h);
    std::sort(frames.begin(), frames.end());
    double median = BenchQuantile(frames, 0.5);
    double n = static_cast<double>(std::max<size_t>(frames.size(), 1));
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = BenchQuantile(frames, 0.99);
    state.counters["worst_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["copy_ms"] = copy;
    state.counters["ratio_to_copy"] = copy > 0 ? median / copy : 0;
    state.counters["redrawn_share"] = pixels / n / (static_cast<double>(w) * h);
    // Time per redrawn pixel (over all frames): what a frame costs for the area it changed.
    state.counters["ns_per_redrawn_px"] = pixels > 0 ? ms * 1e6 / pixels : 0;
    state.counters["frames"] = static_cast<double>(frames.size());
}

inline void PhoneSizes(benchmark::internal::Benchmark* b) {
    b->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
}

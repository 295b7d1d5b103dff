// Whole game page on the offscreen path: a plain memory copy of one frame
// (the floor frames are measured against), an idle frame (also with the ad
// banner shown), a whole redraw, the frame a leaderboard's answer fills,
// and start-up to the first interactive frame. The animated screens are
// timed frame by frame in ScreensBench.cpp.
// Sizes are the arguments width/height: BM_GamePageRedraw/1080/1920.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "BenchGame.h"
#include "economy/AdsManager.h"
#include "platform/render/Renderer.h"
#include "online/LeaderboardPanel.h"
#include "online/LeaderboardRankUserPanel.h"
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

// The frame in which a board's answer fills the page: 50 rows set (each time
// with other scores, so every row changes), then drawn.
void BM_LeaderboardPageFill50Rows(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    auto scene = MakeBenchGame();
    platform::Renderer renderer(*scene);
    auto& panel = OpenFullBoard(*scene);
    std::vector<Scripts::Service::LeaderboardData> boards[2];
    for (auto* row : panel.rankUserPanels) {
        boards[0].push_back(row->data);
        boards[1].push_back(row->data);
        boards[1].back().score += 1;
    }
    renderer.RenderOffscreen(w, h);
    std::vector<double> frames;
    int n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        panel.SetDefaultLeaderBoardPanel(boards[++n % 2]);
        scene->Frame();
        renderer.RenderOffscreen(w, h);
        frames.push_back(Ms(Clock::now() - t0));
    }
    state.counters["median_ms"] = Median(frames);
}
BENCHMARK(BM_LeaderboardPageFill50Rows)->Apply(Sizes)->Unit(benchmark::kMillisecond);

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

// The idle game page with the house banner shown below it: still no redraw.
void BM_GamePageIdleFrameWithBanner(benchmark::State& state) {
    auto scene = MakeBenchGame();
    platform::Renderer renderer(*scene);
    std::ostringstream sink;
    Scripts::Shell::HeadlessDriver driver(*scene, sink);
    driver.Execute("resume");
    scene->Advance(4.0f);  // the ad network starts and the banner loads
    auto* ads = Scripts::Manager::AdsManager::instance;
    if (!ads || !ads->bannerLoaded() || !ads->bannerShown()) state.SkipWithError("the banner is not shown");
    renderer.RenderOffscreen(540, 960);
    size_t drawn = 0;
    for (auto _ : state) {
        scene->Frame();
        renderer.RenderOffscreen(540, 960, false);
        drawn += renderer.lastFrame().drawn ? 1 : 0;
    }
    state.counters["framesDrawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_GamePageIdleFrameWithBanner)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

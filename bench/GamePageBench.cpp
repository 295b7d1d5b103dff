// Whole game page on the offscreen path at 540 x 960: a frame mid-reveal
// (update + render), an idle frame, and start-up to the first interactive frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "BenchGame.h"
#include "platform/Utf.h"
#include "platform/render/Renderer.h"
#include "shell/HeadlessDriver.h"

namespace {
using Scripts::Manager::DictionaryManager;

void BM_GamePageFrameMidReveal(benchmark::State& state) {
    auto scene = MakeBenchGame();
    platform::Renderer renderer(*scene);
    std::ostringstream sink;
    Scripts::Shell::HeadlessDriver driver(*scene, sink);
    for (auto _ : state) {
        state.PauseTiming();
        PlayToReveal(driver, *scene, 0.3f);
        renderer.RenderOffscreen(540, 960);
        state.ResumeTiming();
        scene->Frame();
        renderer.RenderOffscreen(540, 960);
    }
    state.counters["batches"] = static_cast<double>(renderer.lastFrame().batches);
    state.counters["triangles"] = static_cast<double>(renderer.lastFrame().triangles);
}
BENCHMARK(BM_GamePageFrameMidReveal)->Unit(benchmark::kMillisecond);

void BM_GamePageIdleFrame(benchmark::State& state) {
    auto scene = MakeBenchGame();
    platform::Renderer renderer(*scene);
    std::ostringstream sink;
    Scripts::Shell::HeadlessDriver driver(*scene, sink);
    driver.Execute("resume");
    scene->Advance(2.0f);
    renderer.RenderOffscreen(540, 960);
    for (auto _ : state) {
        scene->Frame();
        // An unchanged frame: the renderer notices and skips drawing it.
        benchmark::DoNotOptimize(renderer.RenderOffscreen(540, 960, false));
    }
}
BENCHMARK(BM_GamePageIdleFrame)->Unit(benchmark::kMicrosecond);

// Drawing alone: the same mid-level frame drawn again and again.
void BM_GamePageRedraw(benchmark::State& state) {
    auto scene = MakeBenchGame();
    platform::Renderer renderer(*scene);
    std::ostringstream sink;
    Scripts::Shell::HeadlessDriver driver(*scene, sink);
    PlayToReveal(driver, *scene, 3.0f);
    renderer.RenderOffscreen(540, 960);
    for (auto _ : state) renderer.RenderOffscreen(540, 960);
}
BENCHMARK(BM_GamePageRedraw)->Unit(benchmark::kMillisecond);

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

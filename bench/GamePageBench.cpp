// Whole game page on the offscreen path: the frames of a row's reveal
// (update + render) beside a plain memory copy of one frame at the same
// size, an idle frame (also with the ad banner shown), the spin wheel
// turning, start-up to the first interactive frame, and the frames of the
// bulb's letter strip and of the brush wiping its copies, and a booster's
// spotlight over the page with the banner shown.
// Sizes are the arguments width/height: BM_GamePageFrameMidReveal/1080/1920.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "BenchGame.h"
#include "economy/AdsManager.h"
#include "economy/SpinWheelManager.h"
#include "economy/SpinWheelMechanics.h"
#include "economy/TurnPieceLights.h"
#include "platform/Utf.h"
#include "platform/render/Renderer.h"
#include "online/LeaderboardPanel.h"
#include "online/LeaderboardRankUserPanel.h"
#include "platform/ui/ScrollView.h"
#include "shell/HeadlessDriver.h"
#include "platform/PreferenceStore.h"
#include "economy/GameDataController.h"
#include "economy/BulbBoosterManager.h"
#include "economy/BrushBoosterManager.h"
#include "core/TutorialManager.h"
#include "core/TutorialThis.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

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

// The leaderboard page with a full board: 50 rows (names of several
// languages, medals on the first three) and the own row, open and settled.
Scripts::Controller::LeaderboardPanel& OpenFullBoard(platform::Scene& scene) {
    auto* panel = PelmoUI::PelmoUIManager::GetPage("LeaderBoard")->element().GetComponent<Scripts::Controller::LeaderboardPanel>();
    static const char* kNames[] = {"Ayşe", "Jürgen", "Élodie", "Nuño", "İlkay", "Ömer", "Sofía", "Björn"};
    std::vector<Scripts::Service::LeaderboardData> rows;
    for (int i = 0; i < 50; ++i) {
        Scripts::Service::LeaderboardData row;
        row.rank = i + 1;
        row.score = 5000 - i * 37;
        row.displayName = std::string(kNames[i % 8]) + "_" + std::to_string(i);
        row.owner_id = "owner-" + std::to_string(i);
        rows.push_back(row);
    }
    panel->SetDefaultLeaderBoardPanel(rows);
    Scripts::Service::LeaderboardData own;
    own.rank = 1234;
    own.score = 321;
    own.displayName = "Player";
    panel->SetUserData(own);
    PelmoUI::PelmoUIManager::Open("LeaderBoard", PelmoUI::UIType::Page);
    scene.Advance(1.0f);
    return *panel;
}

// One frame of the page while the list scrolls (update + render): every
// row moves. Counters: the median and worst frame in ms.
void BM_LeaderboardPageFrame50Rows(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    auto scene = MakeBenchGame();
    platform::Renderer renderer(*scene);
    OpenFullBoard(*scene);
    auto* view = scene->FindFirst<platform::ScrollView>();
    renderer.RenderOffscreen(w, h);
    std::vector<double> frames;
    float step = 14;
    for (auto _ : state) {
        if (view->offset() + step > view->maxOffset() || view->offset() + step < 0) step = -step;
        auto t0 = Clock::now();
        view->ScrollBy(step);
        scene->Frame();
        renderer.RenderOffscreen(w, h);
        frames.push_back(Ms(Clock::now() - t0));
    }
    state.counters["median_ms"] = Median(frames);
    state.counters["worst_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["triangles"] = static_cast<double>(renderer.lastFrame().triangles);
}
BENCHMARK(BM_LeaderboardPageFrame50Rows)->Apply(Sizes)->Unit(benchmark::kMillisecond);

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

// The spin wheel page while the wheel turns and the next lamp blinks: update + render.
// Counters: the median and worst frame in ms, and the share of the frame redrawn.
void BM_SpinWheelTurningFrame(benchmark::State& state) {
    auto scene = MakeBenchGame();
    platform::Renderer renderer(*scene);
    std::ostringstream sink;
    Scripts::Shell::HeadlessDriver driver(*scene, sink);
    driver.Execute("resume");
    scene->Advance(4.0f);
    Scripts::Manager::SpinWheelManager::instance->OpenSpinWheel("Main");
    scene->Advance(1.0f);
    auto* wheel = scene->FindFirst<Scripts::Controller::SpinWheelMechanics>();
    wheel->spinRotateSlowPower = 0;  // it keeps turning for the whole run
    wheel->SpinTheWheel();
    if (wheel->lights) wheel->lights->TurnOnUpToCurrentLight(2);
    scene->Advance(0.5f);
    renderer.RenderOffscreen(540, 960);
    std::vector<double> frames;
    size_t pixels = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene->Frame();
        renderer.RenderOffscreen(540, 960, false);
        frames.push_back(Ms(Clock::now() - t0));
        pixels += renderer.lastFrame().pixels;
    }
    state.counters["median_ms"] = Median(frames);
    state.counters["worst_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["batches"] = static_cast<double>(renderer.lastFrame().batches);
    const double n = static_cast<double>(std::max<size_t>(frames.size(), 1));
    state.counters["redrawn_share"] = static_cast<double>(pixels) / n / (540.0 * 960.0);
}
BENCHMARK(BM_SpinWheelTurningFrame)->Unit(benchmark::kMillisecond);

// A booster's animation on the game page, frame by frame (update + render):
// `setup` starts the animation (false when it did not) and `frames` frames of it are measured before
// it is set up again (untimed).
template <class Setup>
void MeasureAnimation(benchmark::State& state, Setup setup, int frames) {
    auto scene = MakeBenchGame();
    platform::Renderer renderer(*scene);
    std::ostringstream sink;
    Scripts::Shell::HeadlessDriver driver(*scene, sink);
    // The boosters' row shows from three finished levels; their tutorials were seen.
    Scripts::Controller::GameDataController::instance->playedGameCount = 3;
    for (auto* key : {"BulbBoosterTutorialShow", "EraserBoosterTutorialShow", "BrushBoosterTutorialShow"})
        platform::PreferenceStore::Current().SetInt(key, 1);
    std::vector<double> times;
    int left = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            if (!setup(driver, *scene)) {
                state.SkipWithError("the booster did not start");
                break;
            }
            renderer.RenderOffscreen(540, 960);
            left = frames;
            state.ResumeTiming();
        }
        auto t0 = Clock::now();
        scene->Frame();
        renderer.RenderOffscreen(540, 960);
        times.push_back(Ms(Clock::now() - t0));
        --left;
    }
    state.counters["median_ms"] = Median(times);
    state.counters["worst_ms"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
}

// The bulb's letter strip running through a tile (the 1.55 s of the strip).
void BM_GamePageFrameBulbStrip(benchmark::State& state) {
    MeasureAnimation(
        state,
        [](Scripts::Shell::HeadlessDriver& driver, platform::Scene& scene) {
            Scripts::Booster::BulbBoosterManager::instance->AddFreeBooster(1);
            PlayToReveal(driver, scene, 2.0f);
            driver.Execute("tap UI/Pages/GamePlay/Boosters/BulbButton");
            scene.Advance(0.6f);
            return Scripts::Booster::BulbBoosterManager::instance->busy();
        },
        90);
}
BENCHMARK(BM_GamePageFrameBulbStrip)->Unit(benchmark::kMillisecond);

// The brush over the five copies of the last guess: lifted, then the first
// ones wiped and dissolving (the first 6 s of the wipe).
void BM_GamePageFrameBrushDissolve(benchmark::State& state) {
    MeasureAnimation(
        state,
        [](Scripts::Shell::HeadlessDriver& driver, platform::Scene& scene) {
            Scripts::Booster::BrushBoosterManager::instance->AddFreeBooster(1);
            PlayToReveal(driver, scene, 2.0f);
            driver.Execute("tap UI/Pages/GamePlay/Boosters/BrushButton");
            scene.Advance(0.1f);
            return Scripts::Booster::BrushBoosterManager::instance->busy();
        },
        360);
}
BENCHMARK(BM_GamePageFrameBrushDissolve)->Unit(benchmark::kMillisecond);

// A booster's spotlight over the game page with the house banner shown: the
// dimmed page, the pulsing copy that follows its button and the moving hand
// (update + render, width x height). Counters: median, p99 and worst frame in ms.
void BM_GamePageFrameBoosterSpotlight(benchmark::State& state) {
    auto scene = MakeBenchGame();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    platform::Renderer renderer(*scene);
    std::ostringstream sink;
    Scripts::Shell::HeadlessDriver driver(*scene, sink);
    Scripts::Controller::GameDataController::instance->playedGameCount = 1;  // the eraser's tutorial is due
    PlayToReveal(driver, *scene, 0);
    scene->Advance(4.0f);  // the banner has loaded, the spotlight shows
    auto* ads = Scripts::Manager::AdsManager::instance;
    auto* tutorial = Scripts::Manager::TutorialManager::instance;
    if (!ads || !ads->bannerShown() || !tutorial || !tutorial->spotlight || !tutorial->spotlight->isOpen())
        state.SkipWithError("the spotlight or the banner is not shown");
    renderer.RenderOffscreen(w, h);
    std::vector<double> frames;
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene->Frame();
        renderer.RenderOffscreen(w, h, false);
        frames.push_back(Ms(Clock::now() - t0));
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = Median(frames);
    state.counters["p99_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    state.counters["worst_ms"] = frames.empty() ? 0 : frames.back();
}
BENCHMARK(BM_GamePageFrameBoosterSpotlight)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();

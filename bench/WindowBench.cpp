// The game in a real window (run it under Xvfb: bench/scripts/window-cpu.sh):
// the CPU the process uses, in % of one core, while the game page is idle,
// while typing at six keys a second through the window's own input path,
// while the spin wheel turns and while a won level goes to the win page;
// and the process's peak resident memory. Sizes are the window's:
// BM_WindowTyping/1080/1920. Counters: cpu_percent, peak_rss_mb, frames,
// drawn (frames that reached the screen), and surface (1 when the window
// draws on its own surface with the software path, 0 on a GPU renderer).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "BenchGame.h"
#include "economy/SpinWheelManager.h"
#include "economy/SpinWheelMechanics.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "shell/PhysicalKeyboard.h"

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The peak resident memory of the process so far, in MB (VmHWM).
double PeakRssMb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof(line), f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024;
}

void PushText(const char* text) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    std::snprintf(ev.text.text, sizeof(ev.text.text), "%s", text);
    SDL_PushEvent(&ev);
}

void PushKey(SDL_Keycode key) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = key;
    SDL_PushEvent(&ev);
    ev.type = SDL_KEYUP;
    SDL_PushEvent(&ev);
}

// Runs the game in a window of the benchmark's size: `setup` (before the
// loop, with the driver), a settling time, then `seconds` measured; `tick`
// runs before every frame with the measured time so far (-1 while settling).
using Driver = Scripts::Shell::HeadlessDriver;
void MeasureWindow(benchmark::State& state, const std::function<void(Driver&)>& setup,
                   const std::function<void(double, Driver&, platform::Scene&)>& tick, double seconds) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run bench/scripts/window-cpu.sh)");
        return;
    }
    for (auto _ : state) {
        auto scene = MakeBenchGame();
        std::ostringstream sink;
        Scripts::Shell::HeadlessDriver driver(*scene, sink);
        platform::Window window;
        platform::Window::Options options;
        options.width = w;
        options.height = h;
        if (!window.Open(options)) {
            state.SkipWithError("the window did not open");
            return;
        }
        setup(driver);
        platform::Renderer renderer(*scene);
        platform::InputSystem input(*scene);
        input.onCharacter = [](char16_t c) { Scripts::Shell::PhysicalKeyboard::Type(c); };
        input.onKey = [](platform::InputSystem::Key key) {
            if (key == platform::InputSystem::Key::Backspace) Scripts::Shell::PhysicalKeyboard::PressDelete();
        };
        const Uint64 start = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        constexpr double kSettle = 3;
        double cpu0 = 0;
        uint64_t frames0 = 0, drawn0 = 0;
        bool measuring = false;
        platform::Window::Callbacks callbacks;
        callbacks.beforeFrame = [&] {
            double t = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
            if (!measuring && t >= kSettle) {
                measuring = true;
                cpu0 = CpuSeconds();
                frames0 = window.stats().frames;
                drawn0 = window.stats().drawn;
            }
            if (t >= kSettle + seconds) window.Quit();
            tick(measuring ? t - kSettle : -1, driver, *scene);
        };
        window.RunLoop(*scene, renderer, input, callbacks);
        const double cpu = CpuSeconds() - cpu0;
        state.counters["cpu_percent"] = 100 * cpu / seconds;
        state.counters["peak_rss_mb"] = PeakRssMb();
        state.counters["frames"] = static_cast<double>(window.stats().frames - frames0);
        state.counters["drawn"] = static_cast<double>(window.stats().drawn - drawn0);
        state.counters["surface"] = window.drawsOnSurface() ? 1 : 0;
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({540, 960})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kSecond);
}

void Resume(Driver& driver) { driver.Execute("resume"); }

void BM_WindowIdle(benchmark::State& state) {
    MeasureWindow(state, Resume, [](double, Driver&, platform::Scene&) {}, 10);
}
BENCHMARK(BM_WindowIdle)->Apply(Sizes);

// Six keys a second: five letters of a word, then five deletes, again and again.
void BM_WindowTyping(benchmark::State& state) {
    int sent = 0;
    MeasureWindow(
        state, Resume,
        [&sent](double t, Driver&, platform::Scene&) {
            if (t < 0) return;
            while (sent < static_cast<int>(t * 6)) {
                static const char* kLetters[] = {"c", "r", "a", "n", "e"};
                if (sent % 10 < 5) PushText(kLetters[sent % 5]);
                else PushKey(SDLK_BACKSPACE);
                ++sent;
            }
        },
        10);
}
BENCHMARK(BM_WindowTyping)->Apply(Sizes);

// The spin wheel turning without end and its next lamp blinking.
void BM_WindowSpinWheel(benchmark::State& state) {
    bool started = false;
    MeasureWindow(
        state,
        [&started](Driver& driver) {
            started = false;
            driver.Execute("resume");
            Scripts::Manager::SpinWheelManager::instance->OpenSpinWheel("Main");
        },
        [&started](double t, Driver&, platform::Scene& scene) {
            if (t < 0 || started) return;
            started = true;
            auto* wheel = scene.FindFirst<Scripts::Controller::SpinWheelMechanics>();
            wheel->spinRotateSlowPower = 0;  // it keeps turning
            wheel->SpinTheWheel();
        },
        10);
}
BENCHMARK(BM_WindowSpinWheel)->Apply(Sizes);

// A level won every five seconds: the row turning over, the win page with its confetti.
void BM_WindowWinPage(benchmark::State& state) {
    int wins = 0;
    MeasureWindow(
        state, [&wins](Driver&) { wins = 0; },
        [&wins](double t, Driver& driver, platform::Scene&) {
            if (t < 0 || static_cast<int>(t / 5) < wins) return;
            ++wins;
            auto words = Scripts::Manager::DictionaryManager::instance->allWords.Sorted();
            const std::string answer = platform::Utf::ToUtf8(words[static_cast<size_t>(wins)]);
            driver.Execute("start " + answer);
            driver.Execute("type " + answer);
            driver.Execute("key ENTER");
        },
        10);
}
BENCHMARK(BM_WindowWinPage)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();

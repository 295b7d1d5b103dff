// Rendering the game page offscreen at 540 x 960 (the budget: update plus
// render of a frame under 4 ms median during a reveal; an idle frame under 1 ms).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Element.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

// A game page: a 6 x 5 grid plus a row of tiles above it (40 rounded tiles
// with letters and borders) and a 30-key keyboard.
struct GamePage {
    Scene scene;
    Renderer renderer{scene};
    std::vector<Element*> tiles;

    GamePage() {
        Resources::SetRoot(WORDVEIL_SOURCE_DIR);
        renderer.background = Color::FromHex("#F4F5F7");
        auto& root = scene.root();
        const std::string letters = "WORDVEILGAMEPLAYCRANESLATEHOUSEBRICKTONEQ";
        for (int i = 0; i < 40; ++i) {
            int row = i / 5, col = i % 5;
            auto& t = root.AddChild("Tile");
            t.SetAnchor({0, 0}).SetSize({170, 170}).SetPosition({160 + col * 190.0f, 1800 - row * 150.0f});
            t.localScale = {0.85f, 0.85f, 1};
            Color c = row < 3 ? Color::FromHex(row % 2 ? "#F5CC7F" : "#88BE9B") : Color::FromHex("#999999");
            t.AddComponent<Image>(c, Sprite::Rounded("tile", 22));
            auto& border = t.AddChild("Border");
            border.Stretch();
            border.AddComponent<Image>(Color::FromHex("#D3D6DA"), Sprite::Outline("tile-border", 22, 5));
            auto& label = t.AddChild("Letter");
            label.Stretch();
            auto& text = label.AddComponent<Text>(std::string(1, letters[i]), 96, Color::White());
            text.bold = true;
            tiles.push_back(&t);
        }
        const std::string keys = "QWERTYUIOPASDFGHJKLZXCVBNM";
        for (int i = 0; i < 30; ++i) {
            int row = i < 10 ? 0 : i < 19 ? 1 : 2;
            int col = i < 10 ? i : i < 19 ? i - 10 : i - 19;
            auto& k = root.AddChild("Key");
            k.SetAnchor({0, 0}).SetSize({96, 140}).SetPosition({70 + col * 104.0f + row * 40, 560 - row * 160.0f});
            k.AddComponent<Image>(Color::FromHex("#E3E6EB"), Sprite::Rounded("key", 14));
            auto& label = k.AddChild("Label");
            label.Stretch();
            std::string name = i < 26 ? std::string(1, keys[i]) : (i == 26 ? "Guess" : "<");
            label.AddComponent<Text>(name, 56, Color::Black()).bold = true;
        }
        renderer.RenderOffscreen(540, 960);  // warm the glyph cache
    }
};

// A reveal in progress: a row of tiles turning over every frame.
void BM_GamePageRevealFrame(benchmark::State& state) {
    GamePage page;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int c = 0; c < 5; ++c) page.tiles[5 + c]->localScale.y = 0.85f * (0.5f + 0.5f * ((frame + c) % 10) / 10.0f);
        page.scene.Frame(Scene::kFrameSeconds);
        page.renderer.RenderOffscreen(540, 960);
    }
    state.counters["triangles"] = static_cast<double>(page.renderer.lastFrame().triangles);
    state.counters["batches"] = static_cast<double>(page.renderer.lastFrame().batches);
}
BENCHMARK(BM_GamePageRevealFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Nothing moves: the frame is built and found equal to the last one, so nothing is drawn.
void BM_GamePageIdleFrame(benchmark::State& state) {
    GamePage page;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    page.renderer.AttachTarget(target);
    page.renderer.Render(true);
    for (auto _ : state) {
        page.scene.Frame(Scene::kFrameSeconds);
        benchmark::DoNotOptimize(page.renderer.Render());
    }
    page.renderer.AttachTarget(nullptr);
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_GamePageIdleFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

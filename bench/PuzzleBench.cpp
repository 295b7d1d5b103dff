// Hot paths of the word puzzle: look-ups, list loading, scoring and one
// frame of a level while a row reveals.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/Languages.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Utf.h"
#include "shell/GameSceneBuilder.h"
#include "shell/HeadlessDriver.h"

namespace {
using Scripts::Manager::DictionaryManager;
using Scripts::Manager::GameManager;

// A whole game scene with the shipped data, at counter 0.
struct Game {
    std::unique_ptr<platform::Scene> scene;
    explicit Game(const std::string& language = "en") : scene(MakeBenchGame(language)) {}
};

void BM_WordLookUp(benchmark::State& state) {
    // The scene must outlive the loop, because dict and its word set are used in every iteration.
    Game game;
    auto* dict = DictionaryManager::instance;
    const auto words = dict->allWords.Sorted();
    std::vector<std::u16string> probes;
    // The stride spreads at most 64 samples over the sorted list: 6400 words give a stride of 101
    // and 64 samples, while a list of fewer than 64 words gives a stride of 1 and is taken whole.
    for (size_t i = 0; i < words.size(); i += words.size() / 64 + 1) {
        probes.push_back(words[i]);
        // Each sample is followed by a copy with another last letter, so hits alternate with
        // probable misses. Index 4 needs words of at least five letters.
        std::u16string miss = words[i];
        miss[4] = u'Q';
        probes.push_back(miss);
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dict->LookUpAllWords(probes[i]));
        if (++i == probes.size()) i = 0;
    }
}
BENCHMARK(BM_WordLookUp);

void BM_LoadWordList(benchmark::State& state) {
    static const char* kCodes[] = {"en", "tr", "es", "de", "fr", "it", "pt"};
    // The argument is an index into kCodes, so the DenseRange below has to cover exactly these
    // seven entries, 0 to 6.
    const char* code = kCodes[state.range(0)];
    Game game(code);
    auto* dict = DictionaryManager::instance;
    for (auto _ : state) {
        dict->LoadAllWordList();
        benchmark::DoNotOptimize(dict->allWords.size());
    }
    state.SetLabel(std::string(code) + " " + std::to_string(dict->allWords.size()) + " words");
}
BENCHMARK(BM_LoadWordList)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_ScoreRow(benchmark::State& state) {
    // The guess has three Ps against two in the answer, and only the middle one is in place, so
    // scoring has repeated letters to deal with.
    const std::u16string guess = u"PAPPY", answer = u"APPLE";
    for (auto _ : state) benchmark::DoNotOptimize(GameManager::Score(guess, answer));
}
BENCHMARK(BM_ScoreRow);

void BM_FrameMidReveal(benchmark::State& state) {
    Game game;
    std::ostringstream sink;
    Scripts::Shell::HeadlessDriver driver(*game.scene, sink);
    for (auto _ : state) {
        // Starting a level and running up to the reveal cost far more than one frame, so they are
        // kept out of the timing.
        state.PauseTiming();
        PlayToReveal(driver, *game.scene, 0.3f);
        state.ResumeTiming();
        game.scene->Frame();
    }
}
BENCHMARK(BM_FrameMidReveal)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

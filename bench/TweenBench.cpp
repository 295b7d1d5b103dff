// Cost of the tween update: N running float tweens moved by one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/TweenManager.h"

namespace {

void BM_UpdateRunningTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    platform::TweenManager tweens;
    // Sized once, before pointers to its elements are handed out; resizing it later would leave
    // the tweens writing to freed memory.
    std::vector<float> values(count, 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[i];
        // Endless yoyo loops keep all the tweens running however many iterations the benchmark
        // takes; a finished tween would make later frames cheaper.
        tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f)
            .SetLoops(-1, platform::LoopType::Yoyo)
            .SetTarget(static_cast<platform::TweenTargetId>(i + 1));
    }
    for (auto _ : state) {
        tweens.Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    // The inverted rate is the time for one tween in one frame, held in seconds: 1000 tweens
    // updated in 20 microseconds give 20 ns, printed with an n suffix.
    state.counters["ns_per_tween_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateRunningTweens)->Arg(1000);

// The same number of tweens, run by sequences of four joined tweens each.
void BM_UpdateSequencedTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    platform::TweenManager tweens;
    std::vector<float> values(count, 0.0f);
    for (int i = 0; i < count; i += 4) {
        // The endless loop is set on the sequence, not on the tweens joined to it.
        platform::Sequence s = tweens.Sequence().SetLoops(-1, platform::LoopType::Yoyo);
        // The second bound shortens the last group when count is not a multiple of four; 1000
        // tweens make 250 full sequences.
        for (int k = i; k < i + 4 && k < count; ++k) {
            float* v = &values[k];
            s.Join(tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f));
        }
    }
    for (auto _ : state) {
        tweens.Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["ns_per_tween_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateSequencedTweens)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();

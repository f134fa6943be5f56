// One frame with a thousand running move tweens, and the allocations of steady frames.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

void BM_FrameWithThousandMoveTweens(benchmark::State& state) {
    Engine engine{EngineOptions{.seed = 1}};
    for (int i = 0; i < 1000; ++i) {
        GameObject& go = engine.scene().CreateObject("Mover");
        // Long enough that no tween ends while the benchmark runs.
        tweens().Move(go, {static_cast<float>(i), 1, 2}, 1e6).SetEase(Ease::Linear).SetId(i).OnComplete([] {});
    }
    engine.Step();
    const long long before = bench::allocations.load();
    for (auto _ : state) engine.Step();
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::allocations.load() - before) /
                                                            static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWithThousandMoveTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

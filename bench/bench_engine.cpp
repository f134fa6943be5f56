// The engine's frame under load, one coroutine resume, and the allocations of steady frames.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

struct Spinner : Behaviour {
    float angle = 0;
    void Update() override { angle += Engine::Current().time().deltaTime(); }
};

// Waits a long time over and over, so it stays a live frame task that is checked every frame.
Task Sleeper(double seconds) {
    for (;;) co_await WaitSeconds(seconds);
}

void BuildLoad(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject& go = engine.scene().CreateObject("Load");
        Spinner& spinner = go.AddComponent<Spinner>();
        spinner.StartCoroutine(Sleeper(1000.0 + i));
        Engine::Current().tweens().Move(go, {static_cast<float>(i), 1, 0}, 1e6);
    }
}

void BM_FrameWithThousandBehavioursTasksAndTweens(benchmark::State& state) {
    Engine engine{EngineOptions{.seed = 1}};
    BuildLoad(engine, 1000);
    for (int i = 0; i < 3; ++i) engine.Step();  // past every first-frame call
    const long long before = bench::allocations.load();
    for (auto _ : state) engine.Step();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWithThousandBehavioursTasksAndTweens)->Unit(benchmark::kMicrosecond);

struct Host : Behaviour {};

void BM_CoroutineResume(benchmark::State& state) {
    Engine engine{EngineOptions{.seed = 1}};
    Host& host = engine.scene().CreateObject("Host").AddComponent<Host>();
    long long resumes = 0;
    host.StartCoroutine([](long long& n) -> Task {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }(resumes));
    engine.Step();
    // A frame with a single task and a single object: the resume dominates.
    for (auto _ : state) engine.Step();
    benchmark::DoNotOptimize(resumes);
}
BENCHMARK(BM_CoroutineResume)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();

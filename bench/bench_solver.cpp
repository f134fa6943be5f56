// The solver: one tap of the settled model against copying a state (the floor), the same tap's
// way alone, and whole searches of shipped levels (settled states per second).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "sim/LevelSolve.h"

namespace {

std::string ShippedLevel(int n) {
    std::ifstream file(std::string(MEALTIDE_ASSETS_DIR) + "/levels/ChessData_" + std::to_string(n) + ".json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct StartOf {
    explicit StartOf(int n) : live(LevelAtStart(ShippedLevel(n), n)), model(live.level) {}
    LiveGame live;
    SettledModel model;
};

void BM_CopyState(benchmark::State& state) {
    const StartOf level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ModelState copy = level.live.state;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyState)->Arg(40)->Unit(benchmark::kMicrosecond);

// A tap from the level's start until the board settles again: the search's unit of work.
void BM_ModelTap(benchmark::State& state) {
    const StartOf level(static_cast<int>(state.range(0)));
    const int cell = level.model.Releasable(level.live.state).front();
    for (auto _ : state) benchmark::DoNotOptimize(level.model.Tap(level.live.state, cell));
}
BENCHMARK(BM_ModelTap)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_SolveShippedLevel(benchmark::State& state) {
    const StartOf level(static_cast<int>(state.range(0)));
    size_t states = 0;
    for (auto _ : state) {
        Solver solver(level.model, level.live.state);
        while (solver.Step(1024) == Solver::Verdict::Searching) {
        }
        states += solver.statesSearched();
    }
    state.counters["states_per_second"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveShippedLevel)->Arg(20)->Arg(25)->Arg(33)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// The solver: one tap of the settled model against copying a state (the floor), whole searches of
// shipped levels (settled states per second), and the hint's searches from positions players reach.
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "level/LevelFile.h"
#include "HintPositions.h"
#include "sim/LevelSolve.h"

namespace {

std::string ShippedLevel(int n) {
    return ReadLevelFileText(std::string(MEALTIDE_ASSETS_DIR) + "/levels/ChessData_" + std::to_string(n) + ".json");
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

// Settled states expanded per second of a whole search from the level's start, the model's way
// cache warm from the first iteration on: the method of the figure of 30-50 thousand a second on
// two cores that the model had before its states were packed (52 thousand on level 25).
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
    state.SetLabel("the old figure's method: states expanded per second of whole searches, ways warm");
}
BENCHMARK(BM_SolveShippedLevel)->Arg(20)->Arg(25)->Arg(33)->Unit(benchmark::kMillisecond);

// The hint off its stored plan, from positions random patient plays reach (HintPositions.h):
// hint_answer_s is the slowest answer in seconds of play, at the hint's share of each frame.
void BM_HintFromReachedPositions(benchmark::State& state) {
    HintAnswers answers;
    for (auto _ : state) answers = HintAnswersFromReachedPositions(std::string(MEALTIDE_ASSETS_DIR) + "/levels", static_cast<int>(state.range(0)));
    state.counters["positions"] = static_cast<double>(answers.positions);
    state.counters["worst_states"] = static_cast<double>(answers.worstStates);
    state.counters["worst_search_s"] = answers.worstSearchSeconds;
    state.counters["hint_answer_s"] = answers.WorstAnswerSeconds();
}
BENCHMARK(BM_HintFromReachedPositions)->DenseRange(0, 59)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

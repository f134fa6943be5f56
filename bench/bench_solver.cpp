// The solver: one tap of the settled model against copying a state (the floor), whole searches of
// shipped levels (settled states per second), and the hint's searches from positions players reach.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/Log.h"
#include "level/LevelFile.h"
#include "sim/LevelSolve.h"
#include "solver/PlanHint.h"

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

// The hint off its stored plan: from every settled position of random patient plays (a random
// customer that can leave, at every settle), a search on a fresh model as the hint starts one,
// until its verdict. The hint searches 12 ms of each 1/60 s frame (PlanHint), so a second of
// frames holds 60 * 12 ms = 0.72 s of search: hint_answer_s is the slowest search scaled by that.
void BM_HintFromReachedPositions(benchmark::State& state) {
    constexpr int kPlays = 12;
    constexpr size_t kHintSearchStates = 400000;
    constexpr double kSearchShareOfFrames = 60 * PlanHint::kSearchSecondsPerFrame;
    const int n = static_cast<int>(state.range(0));
    const StartOf level(n);
    double worstSeconds = 0;
    size_t worstStates = 0;
    size_t positions = 0;
    for (auto _ : state) {
        std::mt19937 random(static_cast<uint32_t>(n));
        for (int play = 0; play < kPlays; ++play) {
            for (ModelState position = level.live.state;;) {
                const auto started = std::chrono::steady_clock::now();
                const SettledModel model(level.live.level);
                Solver solver(model, position);
                while (solver.Step(16) == Solver::Verdict::Searching && solver.statesSearched() < kHintSearchStates) {
                }
                worstSeconds = std::max(worstSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
                worstStates = std::max(worstStates, solver.statesSearched());
                ++positions;
                const std::vector<int> cells = level.model.Releasable(position);
                if (cells.empty()) break;
                const TapResult tap = level.model.Tap(position, cells[std::uniform_int_distribution<size_t>(0, cells.size() - 1)(random)]);
                if (tap.outcome != TapOutcome::Settled) break;
                position = tap.next;
            }
        }
    }
    state.counters["positions"] = static_cast<double>(positions);
    state.counters["worst_states"] = static_cast<double>(worstStates);
    state.counters["worst_search_s"] = worstSeconds;
    state.counters["hint_answer_s"] = worstSeconds / kSearchShareOfFrames;
}
BENCHMARK(BM_HintFromReachedPositions)->DenseRange(0, 59)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// Whole runs played headless as `mealtide sim --levels assets/levels --autoplay --seed 7` plays them
// (the level files read as the run needs them, the scene built, the report written out), in game
// seconds simulated per wall-clock second: the ratio to real time. Beside them one frame of busy
// play, what a tap picks on a full board, and the floor: one frame of the game's scene with no board.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/TouchController.h"
#include "customers/WaitingSpots.h"
#include "engine/Engine.h"
#include "level/LevelFile.h"
#include "level/LevelList.h"
#include "play/LevelController.h"
#include "sim/Simulator.h"

namespace {

SimOptions Autoplay(int levelNumber, int attempts) {
    SimOptions options;
    SetLevelFolder(options, std::string(MEALTIDE_ASSETS_DIR) + "/levels");
    options.levelNumber = levelNumber;
    options.autoplay = true;
    options.seed = 7;
    options.attempts = attempts;
    return options;
}

// The same with every level read at the start, for benchmarks that step the engine themselves
// instead of running the simulation (which reads the files as it goes).
SimOptions AutoplayLevelsRead(int levelNumber) {
    SimOptions options = Autoplay(levelNumber, 0);
    options.levelTexts = LoadLevelList(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
    options.levelPaths.clear();
    return options;
}

void RunSimulations(benchmark::State& state, int levelNumber, int attempts) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Simulator simulator(Autoplay(levelNumber, attempts));
        const std::string report = simulator.Run().dump();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += simulator.engine().time().time();
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["times_real_time"] = simulated / wall;
    state.counters["game_seconds"] = simulated / static_cast<double>(state.iterations());
}

// One attempt at the level (sim --level-number N).
void BM_SimulatedLevel(benchmark::State& state) { RunSimulations(state, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_SimulatedLevel)->Arg(0)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// Fifty attempts from level 0 through the outcome screens (sim --play 50).
void BM_SimulatedPlay50(benchmark::State& state) { RunSimulations(state, 0, 50); }
BENCHMARK(BM_SimulatedPlay50)->Unit(benchmark::kMillisecond);

// One frame while every waiting spot is taken and the columns advance.
void BM_BusyFrame(benchmark::State& state) {
    Simulator simulator(AutoplayLevelsRead(40));
    engine::Engine& engine = simulator.engine();
    for (int i = 0; i < 60 * 4; ++i) engine.Step();  // start-up and loading cover
    LevelController& game = LevelController::Instance();
    // Release customers until every spot is taken, then time the frames that follow.
    for (Cell* cell : game.board->cells) {
        if (!game.waitingSpots->FirstFreeSpot()) break;
        if (!cell->IsEmpty()) game.board->Tap(cell);
    }
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// Floor: one frame of the game's scene on a board without cells, once the level has started.
void BM_BoardlessFrame(benchmark::State& state) {
    SimOptions options;
    options.levelTexts = {WriteLevelText(LevelData{})};
    Simulator simulator(std::move(options));
    for (int i = 0; i < 60 * 4; ++i) simulator.engine().Step();
    for (auto _ : state) simulator.engine().Step();
}
BENCHMARK(BM_BoardlessFrame)->Unit(benchmark::kMicrosecond);

// What a tap picks on the same board: one ray against every cell's plate, gate and customer
// shapes, through the middle of the screen.
void BM_TapPickFullBoard(benchmark::State& state) {
    Simulator simulator(AutoplayLevelsRead(40));
    engine::Engine& engine = simulator.engine();
    for (int i = 0; i < 60 * 2; ++i) engine.Step();
    const TouchController& touch = *LevelController::Instance().board->gameObject().GetComponent<TouchController>();
    const engine::Vec2 middle(static_cast<float>(engine.screenWidth()) * 0.5f, static_cast<float>(engine.screenHeight()) * 0.5f);
    for (auto _ : state) benchmark::DoNotOptimize(touch.CellAt(middle));
}
BENCHMARK(BM_TapPickFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

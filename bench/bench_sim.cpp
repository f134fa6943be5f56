// Whole levels played headless: simulated seconds per wall-clock second, one frame of busy play,
// and one tap's decision on a full board.
#include <benchmark/benchmark.h>

#include <chrono>

#include "board/Chess.h"
#include "board/Slot.h"
#include "customers/CollectSlotCtr.h"
#include "engine/Engine.h"
#include "level/LevelList.h"
#include "level/MealtideGame.h"
#include "sim/Simulator.h"

namespace {

const std::vector<std::string>& ShippedLevels() {
    static const std::vector<std::string> levels = LoadLevelList(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
    return levels;
}

SimOptions Autoplay(int levelNumber) {
    SimOptions options;
    options.levelTexts = ShippedLevels();
    options.levelNumber = levelNumber;
    options.autoplay = true;
    options.seed = 7;
    return options;
}

// Real time of whole autoplayed runs against the game time they simulate.
void BM_AutoplayedLevel(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Simulator simulator(Autoplay(static_cast<int>(state.range(0))));
        const auto report = simulator.Run();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += report["time"].get<double>();
    }
    state.counters["sim_seconds_per_wall_second"] = simulated / wall;
}
BENCHMARK(BM_AutoplayedLevel)->Arg(0)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// One frame while every waiting spot is taken and the columns advance.
void BM_BusyFrame(benchmark::State& state) {
    Simulator simulator(Autoplay(40));
    engine::Engine& engine = simulator.engine();
    for (int i = 0; i < 60 * 4; ++i) engine.Step();  // start-up and loading cover
    MealtideGame& game = MealtideGame::Instance();
    // Release customers until every spot is taken, then time the frames that follow.
    for (Slot* cell : game.chess->slotList) {
        if (!game.collectSlotCtr->GetEmptyCollectSlotAvailable()) break;
        if (!cell->IsEmpty()) game.chess->TouchSlot(cell);
    }
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// One tap's whole decision (one path search per exit cell) on a full 6 x 6 board, refused at the
// end so the board stays full.
void BM_TouchSlotFullBoard(benchmark::State& state) {
    Simulator simulator(Autoplay(40));
    engine::Engine& engine = simulator.engine();
    for (int i = 0; i < 60 * 2; ++i) engine.Step();
    Chess& chess = *MealtideGame::Instance().chess;
    Slot* back = nullptr;
    for (Slot* cell : chess.slotList)
        if (!cell->IsEmpty() && (!back || cell->transform().position().z < back->transform().position().z)) back = cell;
    for (auto _ : state) benchmark::DoNotOptimize(chess.GetTilePathFinding(back));
}
BENCHMARK(BM_TouchSlotFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

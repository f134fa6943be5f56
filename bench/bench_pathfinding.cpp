// One tap's decision on the game's own 6 x 6 board (the largest a level has): the way search for
// every exit cell, as Board::Tap makes it, stopped before the release so the board stays as it
// is. Beside it, its floors in the same run: the decision on a board where the tapped customer is
// alone, and one bare A* search on the full board's tiles (no mirroring of the cells).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/Board.h"
#include "board/Cell.h"
#include "common/ListHelpers.h"
#include "engine/Engine.h"
#include "level/LevelFile.h"
#include "play/LevelController.h"
#include "pathfinding/PathFinder.h"
#include "pathfinding/TileGrid.h"
#include "sim/Simulator.h"

namespace {

// The game's scene on a 6 x 6 board, every cell holding a customer unless onlyTapped, once the
// customers stand; the tapped one stands in the back row, farthest from the exits' middle.
struct GameBoard {
    std::unique_ptr<Simulator> simulator;
    Board* board = nullptr;
    Cell* tapped = nullptr;

    explicit GameBoard(bool onlyTapped) {
        LevelData level;
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 6; ++column) {
                const bool occupied = !onlyTapped || (row == 5 && column == 0);
                level.cells.push_back(
                    {occupied ? std::vector<int32_t>{column % 3} : std::vector<int32_t>{}, {-2.5f + static_cast<float>(column), 0, -3.0f - static_cast<float>(row)}, false});
                if (!occupied) continue;
                // A level fit to play: counted customers, three items of its colour for each.
                level.customerColors.push_back(column % 3);
                level.supply.insert(level.supply.end(), 3, column % 3);
            }
        }
        level.customerCount = static_cast<int32_t>(level.customerColors.size());
        level.colorCount = onlyTapped ? 1 : 3;
        SimOptions options;
        options.levelTexts = {WriteLevelText(level)};
        simulator = std::make_unique<Simulator>(std::move(options));
        for (int i = 0; i < 60 * 2; ++i) simulator->engine().Step();
        board = LevelController::Instance().board.get();
        for (Cell* cell : board->cells) {
            const engine::Vec3 p = cell->transform().position();
            if (p.x == -2.5f && p.z == -8.0f) tapped = cell;
        }
    }
};

void BM_TapDecision(benchmark::State& state) {
    GameBoard board(state.range(0) == 0);
    for (auto _ : state) benchmark::DoNotOptimize(board.board->FindWayOut(board.tapped));
    state.SetLabel(state.range(0) == 0 ? "full board" : "floor: the tapped customer alone");
}
BENCHMARK(BM_TapDecision)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Floor: A* alone, from the back-left customer to the farthest exit cell, on tiles mirrored once.
void BM_BareAStarFullBoard(benchmark::State& state) {
    GameBoard board(false);
    TileGrid& grid = *board.board->tileGrid;
    const std::vector<Cell*> cells = board.board->CellsWithoutGates();
    grid.MirrorCells(Board::GridCellsOf(cells));
    Cell* exit = board.board->exitCells.back();
    grid.FindWayOut(ListHelpers::IndexOf(cells, board.tapped), ListHelpers::IndexOf(cells, exit));
    Tile& start = *grid.startTile;
    Tile& end = *grid.endTile;
    for (auto _ : state) {
        for (Tile& tile : grid.Tiles) tile.PrevTile = nullptr;
        VisualStepList steps(false);
        benchmark::DoNotOptimize(PathFinder::FindPathAStar(grid, start, end, steps));
    }
}
BENCHMARK(BM_BareAStarFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

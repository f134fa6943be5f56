// Path queries on the largest generated board: 6 x 6 cells, every one holding a customer, so the
// search explores the whole grid. One query, and one tap's worth (a query per exit cell).
#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/support/BoardFixture.h"

namespace {

struct FullBoard {
    BoardFixture fixture;
    Chess* chess = nullptr;
    std::vector<Slot*> cells;
    Slot* tapped = nullptr;  // back row, far left

    FullBoard() {
        ChessData level;
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 6; ++column)
                level.slotsList.push_back(BoardFixture::Cell(-2.5f + column, -3.0f - row, {column % 3}));
        chess = &fixture.MakeBoard(level);
        fixture.SettleBoard();
        cells = chess->GetSlotList_RemoveGate();
        tapped = &BoardFixture::CellAt(*chess, -2.5f, -8);
    }
};

void BM_OneQueryFullBoard(benchmark::State& state) {
    FullBoard board;
    Slot* exit = &BoardFixture::CellAt(*board.chess, 2.5f, -3);
    for (auto _ : state) benchmark::DoNotOptimize(board.chess->tileGrid->GetTilePathFinding(board.cells, board.tapped, exit));
}
BENCHMARK(BM_OneQueryFullBoard)->Unit(benchmark::kMicrosecond);

void BM_OneTapFullBoard(benchmark::State& state) {
    FullBoard board;
    for (auto _ : state)
        for (Slot* exit : board.chess->slotEscapeList)
            benchmark::DoNotOptimize(board.chess->tileGrid->GetTilePathFinding(board.cells, board.tapped, exit));
}
BENCHMARK(BM_OneTapFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/ListHelpers.h"
#include "pathfinding/PathFinder.h"
#include "pathfinding/Tile.h"
#include "pathfinding/TileGrid.h"
#include "support/BoardFixture.h"

// A board of normal cells at whole grid points (x = Row, z = Col), some occupied, for path queries.
// Positions are written "(row,col)".
class SearchBoard : public BoardFixture {
public:
    using Point = std::pair<int, int>;

    Board& board;

    SearchBoard(const std::vector<Point>& cells, const std::set<Point>& occupied)
        : board(MakeBoard(Level(cells, occupied))) {
        SettleBoard();
    }

    // Every point of rows x cols.
    static std::vector<Point> Rectangle(int firstRow, int lastRow, int firstCol, int lastCol) {
        std::vector<Point> points;
        for (int col = lastCol; col >= firstCol; --col)
            for (int row = firstRow; row <= lastRow; ++row) points.push_back({row, col});
        return points;
    }

    Cell& At(Point p) { return CellAt(board, static_cast<float>(p.first), static_cast<float>(p.second)); }
    TileGrid& grid() { return *board.tileGrid; }

    // The game's query over the board's normal cells.
    std::vector<Cell*> Query(Point start, Point end) { return WayAmong(grid(), board.CellsWithoutGates(), &At(start), &At(end)); }

    // The grid's way among the cells, mirrored as they stand now, as cells; a start or end that is
    // not among them has no tile.
    static std::vector<Cell*> WayAmong(TileGrid& grid, const std::vector<Cell*>& cells, Cell* start, Cell* end) {
        std::vector<Cell*> way;
        for (const int32_t index : grid.FindWayOut(Board::GridCellsOf(cells), ListHelpers::IndexOf(cells, start),
                                                   ListHelpers::IndexOf(cells, end)))
            way.push_back(cells[static_cast<size_t>(index)]);
        return way;
    }

    // One search on the tiles of a fresh query, reset the way the grid resets them; the tiles at
    // the points of weights get those weights instead of their cells' occupancy.
    std::vector<Tile*> Run(TileGrid::Search search, Point start, Point end, VisualStepList& steps,
                           const std::map<Point, int32_t>& weights = {}) {
        Query(start, end);
        for (const auto& [point, weight] : weights) grid().GetTile(point.first, point.second)->Weight = weight;
        for (Tile& tile : grid().Tiles) {
            tile.Cost = 0;
            tile.PrevTile = nullptr;
        }
        return search(grid(), *grid().startTile, *grid().endTile, steps);
    }

    static std::string Name(const Tile& tile) {
        return "(" + std::to_string(tile.Row) + "," + std::to_string(tile.Col) + ")";
    }
    static std::string Names(const std::vector<Tile*>& tiles) {
        std::string text;
        for (const Tile* tile : tiles) text += (text.empty() ? "" : " ") + Name(*tile);
        return text;
    }
    static std::string Names(const std::vector<Cell*>& cells) {
        std::string text;
        for (const Cell* cell : cells) {
            const engine::Vec3 p = cell->transform().position();
            text += (text.empty() ? "(" : " (") + std::to_string(static_cast<int>(p.x)) + "," +
                    std::to_string(static_cast<int>(p.z)) + ")";
        }
        return text;
    }

private:
    static LevelData Level(const std::vector<Point>& cells, const std::set<Point>& occupied) {
        LevelData level;
        for (const Point& p : cells)
            level.cells.push_back(CellRecord(static_cast<float>(p.first), static_cast<float>(p.second),
                                           occupied.count(p) ? std::vector<int32_t>{0} : std::vector<int32_t>{}));
        return level;
    }
};

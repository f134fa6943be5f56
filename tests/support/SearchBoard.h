#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pathfinding/PathFinder.h"
#include "pathfinding/Tile.h"
#include "pathfinding/TileGrid.h"
#include "support/BoardFixture.h"

// A board of normal cells at whole grid points (x = Row, z = Col), some occupied, for path queries.
// Positions are written "(row,col)".
class SearchBoard : public BoardFixture {
public:
    using Point = std::pair<int, int>;

    Chess& chess;

    SearchBoard(const std::vector<Point>& cells, const std::set<Point>& occupied)
        : chess(MakeBoard(Level(cells, occupied))) {
        SettleBoard();
    }

    // Every point of rows x cols.
    static std::vector<Point> Rectangle(int firstRow, int lastRow, int firstCol, int lastCol) {
        std::vector<Point> points;
        for (int col = lastCol; col >= firstCol; --col)
            for (int row = firstRow; row <= lastRow; ++row) points.push_back({row, col});
        return points;
    }

    Slot& At(Point p) { return CellAt(chess, static_cast<float>(p.first), static_cast<float>(p.second)); }
    TileGrid& grid() { return *chess.tileGrid; }

    // The game's query over the board's normal cells.
    std::vector<Slot*> Query(Point start, Point end) {
        return grid().GetTilePathFinding(chess.GetSlotList_RemoveGate(), &At(start), &At(end));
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
    static std::string Names(const std::vector<Slot*>& cells) {
        std::string text;
        for (const Slot* cell : cells) {
            const engine::Vec3 p = cell->transform().position();
            text += (text.empty() ? "(" : " (") + std::to_string(static_cast<int>(p.x)) + "," +
                    std::to_string(static_cast<int>(p.z)) + ")";
        }
        return text;
    }

private:
    static ChessData Level(const std::vector<Point>& cells, const std::set<Point>& occupied) {
        ChessData level;
        for (const Point& p : cells)
            level.slotsList.push_back(Cell(static_cast<float>(p.first), static_cast<float>(p.second),
                                           occupied.count(p) ? std::vector<int32_t>{0} : std::vector<int32_t>{}));
        return level;
    }
};

#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "pathfinding/MinHeap.h"
#include "pathfinding/VisualSteps.h"

class Tile;
class TileGrid;

// Four searches from start to end over a tile grid. They share one frame and differ only in the
// frontier (queue or heap), its ordering and whether tile weights count; the game runs A*.
// Each expects every tile's Cost and PrevTile reset, records its progress in outSteps and leaves
// its working values in the tiles.
class PathFinder {
public:
    PathFinder() = delete;

    static std::vector<Tile*> FindPathBreadthFirst(TileGrid& grid, Tile& start, Tile& end, VisualStepList& outSteps);
    static std::vector<Tile*> FindPathDijkstra(TileGrid& grid, Tile& start, Tile& end, VisualStepList& outSteps);
    static std::vector<Tile*> FindPathAStar(TileGrid& grid, Tile& start, Tile& end, VisualStepList& outSteps);
    static std::vector<Tile*> FindPathGreedyBestFirst(TileGrid& grid, Tile& start, Tile& end,
                                                             VisualStepList& outSteps);

    // A* on any grid laid out like the tile grid (its Tiles, index = Stt, and GetNeighbors): the
    // board's own, or one of plain tiles (PlainTileGrid) with no steps to record (NoVisualSteps).
    template <class Grid, class GridTile, class Steps>
    static std::vector<GridTile*> AStar(Grid& grid, GridTile& start, GridTile& end, Steps& outSteps);
    // The same into path, refilled in place.
    template <class Grid, class GridTile, class Steps>
    static void AStar(Grid& grid, GridTile& start, GridTile& end, Steps& outSteps, std::vector<GridTile*>& path);

private:
    static constexpr int32_t kUnreachedCost = std::numeric_limits<int32_t>::max();

    template <class V>
    static int CompareValues(V lhs, V rhs) {
        return lhs < rhs ? -1 : (rhs < lhs ? 1 : 0);
    }
    // Cost plus weight, held at the unreached cost: a tile of infinite weight then never improves a
    // cost (it acts as a wall) instead of wrapping round to a negative cost that could loop the back links.
    static int32_t AddWeight(int32_t cost, int32_t weight) {
        const int64_t sum = static_cast<int64_t>(cost) + weight;
        return static_cast<int32_t>(std::min<int64_t>(sum, kUnreachedCost));
    }
    // Straight-line distance in grid units, in single precision.
    template <class GridTile>
    static float GetEuclideanHeuristicCost(const GridTile& current, const GridTile& end) {
        const float dr = static_cast<float>(current.Row) - static_cast<float>(end.Row);
        const float dc = static_cast<float>(current.Col) - static_cast<float>(end.Col);
        return std::sqrt(dr * dr + dc * dc);
    }
    // end, its back link, that one's back link ... reversed: start first when end was reached.
    template <class GridTile>
    static void BacktrackToPath(GridTile& end, std::vector<GridTile*>& path);

    // Leaves the path found in path.
    template <class Grid, class GridTile, class Steps, class Frontier>
    static void Search(Grid& grid, GridTile& start, GridTile& end, Steps& outSteps, Frontier& frontier, bool weighted,
                       std::vector<GridTile*>& path);
    template <class Grid, class GridTile, class Steps, class Frontier>
    static std::vector<GridTile*> Search(Grid& grid, GridTile& start, GridTile& end, Steps& outSteps,
                                         Frontier& frontier, bool weighted) {
        std::vector<GridTile*> path;
        Search(grid, start, end, outSteps, frontier, weighted, path);
        return path;
    }
};

template <class Grid, class GridTile, class Steps>
std::vector<GridTile*> PathFinder::AStar(Grid& grid, GridTile& start, GridTile& end, Steps& outSteps) {
    std::vector<GridTile*> path;
    AStar(grid, start, end, outSteps, path);
    return path;
}

template <class Grid, class GridTile, class Steps>
void PathFinder::AStar(Grid& grid, GridTile& start, GridTile& end, Steps& outSteps, std::vector<GridTile*>& path) {
    // The distance to the end depends on the tile alone: worked out once per tile, not per comparison.
    // It and the frontier are kept per thread from search to search (a tap searches once per exit),
    // so that once they have grown a search allocates only its answer.
    thread_local std::vector<float> toEnd;
    toEnd.resize(grid.Tiles.size());
    for (const GridTile& tile : grid.Tiles) toEnd[static_cast<size_t>(tile.Stt)] = GetEuclideanHeuristicCost(tile, end);
    const auto byCostAndDistance = [](GridTile* const& lhs, GridTile* const& rhs) {
        const float lhsKey = static_cast<float>(lhs->Cost) + toEnd[static_cast<size_t>(lhs->Stt)];
        const float rhsKey = static_cast<float>(rhs->Cost) + toEnd[static_cast<size_t>(rhs->Stt)];
        return CompareValues(lhsKey, rhsKey);
    };
    // Every tile enters at most once, so a store of one place per tile is all it grows to.
    thread_local MinHeap<GridTile*, decltype(byCostAndDistance)> frontier(1, byCostAndDistance);
    frontier.Clear();
    Search(grid, start, end, outSteps, frontier, true, path);
}

template <class GridTile>
void PathFinder::BacktrackToPath(GridTile& end, std::vector<GridTile*>& path) {
    size_t length = 0;
    for (const GridTile* t = &end; t != nullptr; t = t->PrevTile) ++length;
    path.resize(length);
    for (GridTile* t = &end; t != nullptr; t = t->PrevTile) path[--length] = t;
}

// weighted: Dijkstra and A*, which keep costs, relax every neighbour (seen or not, taken from the
// frontier or not, without moving it in the heap) and re-link on every strict improvement. The
// other two link a tile once, when first seen, and ignore weights.
template <class Grid, class GridTile, class Steps, class Frontier>
void PathFinder::Search(Grid& grid, GridTile& start, GridTile& end, Steps& outSteps, Frontier& frontier, bool weighted,
                        std::vector<GridTile*>& path) {
    outSteps.template Add<MarkStartTileStep>(start);
    outSteps.template Add<MarkEndTileStep>(end);
    if (weighted) {
        for (GridTile& tile : grid.Tiles) tile.Cost = kUnreachedCost;
        start.Cost = 0;
    }
    frontier.Add(&start);
    thread_local std::vector<bool> seen;  // by Stt, which is the tile's index in the grid; kept for the next search
    seen.assign(grid.Tiles.size(), false);
    seen[static_cast<size_t>(start.Stt)] = true;
    start.PrevTile = nullptr;

    while (frontier.Count() > 0) {
        GridTile* current = frontier.Remove();
        if (current != &start && current != &end) outSteps.template Add<VisitTileStep>(*current);
        if (current == &end) break;
        for (GridTile* neighbor : grid.GetNeighbors(*current)) {
            if (weighted) {
                const int32_t newCost = AddWeight(current->Cost, neighbor->Weight);
                if (newCost < neighbor->Cost) {
                    neighbor->Cost = newCost;
                    neighbor->PrevTile = current;
                }
            }
            if (seen[static_cast<size_t>(neighbor->Stt)]) continue;
            seen[static_cast<size_t>(neighbor->Stt)] = true;
            frontier.Add(neighbor);
            if (!weighted) neighbor->PrevTile = current;
            if (neighbor != &end) outSteps.template Add<PushTileInFrontierStep>(*neighbor, weighted ? neighbor->Cost : 0);
        }
    }

    BacktrackToPath(end, path);
    for (GridTile* tile : path)
        if (tile != &start && tile != &end) outSteps.template Add<MarkPathTileStep>(*tile);
}

#include "pathfinding/PathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>

#include "pathfinding/MinHeap.h"
#include "pathfinding/Tile.h"
#include "pathfinding/TileGrid.h"

namespace {

constexpr int32_t kUnreachedCost = std::numeric_limits<int32_t>::max();

// Breadth-first's frontier: first in, first out, behind the same three calls as the heap.
class TileQueue {
public:
    void Add(Tile* tile) { tiles_.push_back(tile); }
    Tile* Remove() {
        Tile* front = tiles_.front();
        tiles_.pop_front();
        return front;
    }
    int32_t Count() const { return static_cast<int32_t>(tiles_.size()); }

private:
    std::deque<Tile*> tiles_;
};

template <class V>
int CompareValues(V lhs, V rhs) {
    return lhs < rhs ? -1 : (rhs < lhs ? 1 : 0);
}

// Cost plus weight, held at the unreached cost: a tile of infinite weight then never improves a
// cost (it acts as a wall) instead of wrapping round to a negative cost that could loop the back links.
int32_t AddWeight(int32_t cost, int32_t weight) {
    const int64_t sum = static_cast<int64_t>(cost) + weight;
    return static_cast<int32_t>(std::min<int64_t>(sum, kUnreachedCost));
}

}  // namespace

std::vector<Tile*> PathFinder::FindPathBreadthFirst(TileGrid& grid, Tile& start, Tile& end, VisualStepList& outSteps) {
    TileQueue frontier;
    return Search(grid, start, end, outSteps, frontier, false);
}

std::vector<Tile*> PathFinder::FindPathDijkstra(TileGrid& grid, Tile& start, Tile& end, VisualStepList& outSteps) {
    static const MinHeap<Tile*>::Comparer byCost = [](Tile* const& lhs, Tile* const& rhs) {
        return CompareValues(lhs->Cost, rhs->Cost);
    };
    MinHeap<Tile*> frontier(byCost);
    return Search(grid, start, end, outSteps, frontier, true);
}

std::vector<Tile*> PathFinder::FindPathAStar(TileGrid& grid, Tile& start, Tile& end, VisualStepList& outSteps) {
    // The distance to the end depends on the tile alone: worked out once per tile, not per comparison.
    std::vector<float> toEnd(grid.Tiles.size());
    for (const Tile& tile : grid.Tiles) toEnd[static_cast<size_t>(tile.Stt)] = GetEuclideanHeuristicCost(tile, end);
    const auto byCostAndDistance = [&toEnd](Tile* const& lhs, Tile* const& rhs) {
        const float lhsKey = static_cast<float>(lhs->Cost) + toEnd[static_cast<size_t>(lhs->Stt)];
        const float rhsKey = static_cast<float>(rhs->Cost) + toEnd[static_cast<size_t>(rhs->Stt)];
        return CompareValues(lhsKey, rhsKey);
    };
    // Every tile enters at most once, so a store of one place per tile never grows.
    MinHeap<Tile*, decltype(byCostAndDistance)> frontier(std::max<int>(1, static_cast<int>(grid.Tiles.size())),
                                                         byCostAndDistance);
    return Search(grid, start, end, outSteps, frontier, true);
}

std::vector<Tile*> PathFinder::FindPathGreedyBestFirst(TileGrid& grid, Tile& start, Tile& end,
                                                              VisualStepList& outSteps) {
    MinHeap<Tile*> frontier([&end](Tile* const& lhs, Tile* const& rhs) {
        return CompareValues(GetEuclideanHeuristicCost(*lhs, end), GetEuclideanHeuristicCost(*rhs, end));
    });
    return Search(grid, start, end, outSteps, frontier, false);
}

// weighted: Dijkstra and A*, which keep costs, relax every neighbour (seen or not, taken from the
// frontier or not, without moving it in the heap) and re-link on every strict improvement. The
// other two link a tile once, when first seen, and ignore weights.
template <class Frontier>
std::vector<Tile*> PathFinder::Search(TileGrid& grid, Tile& start, Tile& end, VisualStepList& outSteps,
                                      Frontier& frontier, bool weighted) {
    outSteps.Add<MarkStartTileStep>(start);
    outSteps.Add<MarkEndTileStep>(end);
    if (weighted) {
        for (Tile& tile : grid.Tiles) tile.Cost = kUnreachedCost;
        start.Cost = 0;
    }
    frontier.Add(&start);
    std::vector<bool> seen(grid.Tiles.size());  // by Stt, which is the tile's index in the grid
    seen[static_cast<size_t>(start.Stt)] = true;
    start.PrevTile = nullptr;

    while (frontier.Count() > 0) {
        Tile* current = frontier.Remove();
        if (current != &start && current != &end) outSteps.Add<VisitTileStep>(*current);
        if (current == &end) break;
        for (Tile* neighbor : grid.GetNeighbors(*current)) {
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
            if (neighbor != &end) outSteps.Add<PushTileInFrontierStep>(*neighbor, weighted ? neighbor->Cost : 0);
        }
    }

    std::vector<Tile*> path = BacktrackToPath(end);
    for (Tile* tile : path)
        if (tile != &start && tile != &end) outSteps.Add<MarkPathTileStep>(*tile);
    return path;
}

float PathFinder::GetEuclideanHeuristicCost(const Tile& current, const Tile& end) {
    const float dr = static_cast<float>(current.Row) - static_cast<float>(end.Row);
    const float dc = static_cast<float>(current.Col) - static_cast<float>(end.Col);
    return std::sqrt(dr * dr + dc * dc);
}

std::vector<Tile*> PathFinder::BacktrackToPath(Tile& end) {
    std::vector<Tile*> path;
    for (Tile* t = &end; t != nullptr; t = t->PrevTile) path.push_back(t);
    std::reverse(path.begin(), path.end());
    return path;
}

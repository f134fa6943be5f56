/*
 * Feeds the shared Search loop a frontier whose removal order decides which tile is expanded next.
 * Breadth-first and greedy pass false, ignoring weights and keeping each tile's first link;
 * Dijkstra passes true. A* goes to the header's template, which supplies its own heap.
 */
#include "pathfinding/PathFinder.h"

#include <cstdint>
#include <deque>

#include "pathfinding/Tile.h"
#include "pathfinding/TileGrid.h"

namespace {

// Breadth-first's frontier: first in, first out, behind the same three calls as the heap.
class TileQueue {
public:
    void Add(Tile* tile) { tiles_.push_back(tile); }
    Tile* Remove() {
        // Needs a non-empty queue; Search checks Count before each Remove.
        Tile* front = tiles_.front();
        tiles_.pop_front();
        return front;
    }
    int32_t Count() const { return static_cast<int32_t>(tiles_.size()); }

private:
    std::deque<Tile*> tiles_;
};

}  // namespace

std::vector<Tile*> PathFinder::FindPathBreadthFirst(TileGrid& grid, Tile& start, Tile& end, VisualStepList& outSteps) {
    TileQueue frontier;
    return Search(grid, start, end, outSteps, frontier, false);
}

std::vector<Tile*> PathFinder::FindPathDijkstra(TileGrid& grid, Tile& start, Tile& end, VisualStepList& outSteps) {
    // Captures nothing, so one static comparer serves every call.
    static const MinHeap<Tile*>::Comparer byCost = [](Tile* const& lhs, Tile* const& rhs) {
        return CompareValues(lhs->Cost, rhs->Cost);
    };
    MinHeap<Tile*> frontier(byCost);
    return Search(grid, start, end, outSteps, frontier, true);
}

std::vector<Tile*> PathFinder::FindPathAStar(TileGrid& grid, Tile& start, Tile& end, VisualStepList& outSteps) {
    return AStar(grid, start, end, outSteps);
}

std::vector<Tile*> PathFinder::FindPathGreedyBestFirst(TileGrid& grid, Tile& start, Tile& end,
                                                              VisualStepList& outSteps) {
    // Keys depend only on Row and Col, so they hold still during the search: a tile 3 rows and 4
    // columns from end has key 5.
    MinHeap<Tile*> frontier([&end](Tile* const& lhs, Tile* const& rhs) {
        return CompareValues(GetEuclideanHeuristicCost(*lhs, end), GetEuclideanHeuristicCost(*rhs, end));
    });
    return Search(grid, start, end, outSteps, frontier, false);
}

#pragma once
#include <vector>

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

private:
    // Straight-line distance in grid units, in single precision.
    static float GetEuclideanHeuristicCost(const Tile& current, const Tile& end);
    // end, its back link, that one's back link ... reversed: start first when end was reached.
    static std::vector<Tile*> BacktrackToPath(Tile& end);

    template <class Frontier>
    static std::vector<Tile*> Search(TileGrid& grid, Tile& start, Tile& end, VisualStepList& outSteps,
                                     Frontier& frontier, bool weighted);
};

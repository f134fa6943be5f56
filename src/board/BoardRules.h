#pragma once
#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>

#include "engine/Math.h"

// The board's rules on cell positions and its timings, read by the board and by the solver's model
// of it. Cells are told apart by an id (the board's Cell*, the model's cell index).
struct BoardRules {
    BoardRules() = delete;

    // Cells make their customers, and gates start, this long after the board is built, so that the
    // exit row is worked out while every cell is still empty.
    static constexpr double kCellSetUpSeconds = 0.1;
    // A gate first looks at the cell ahead this long after it starts, and again after each as long.
    static constexpr double kGateCheckSeconds = 1;

    // The world z of the exit row: the greatest z of the cells (a board without cells has none).
    template <class Cells, class PositionOf>
    static float ExitRowZ(const Cells& cells, PositionOf positionOf) {
        float exitZ = -100.0f;
        for (const auto& cell : cells) {
            const float z = positionOf(cell).z;
            if (z > exitZ) exitZ = z;
        }
        return exitZ;
    }

    // A gate's cell ahead stands at the same world x and exactly 1.0 further in z.
    static bool IsStraightAhead(const engine::Vec3& from, const engine::Vec3& to) {
        const float dz = to.z - from.z;
        return to.x == from.x && dz == 1.0f;
    }

    // The candidate ways of a tap on tapped, in the order they are tried: one search per exit cell,
    // the exits by straight-line distance (board order on a tie), then the ways by fewest cells
    // (nearer exit on a tie). They are filled in lists kept from tap to tap, so that once they have
    // grown a tap allocates nothing: the ways are the first of ways (the count returned), the rest of
    // its lists room for later.
    // search(exit, way) refills way; cellsOf(element) is the element's list of cells; byDistance is
    // room for the exits' order.
    template <class Way, class CellId, class PositionOf, class Search, class CellsOf>
    static size_t FillCandidateWays(CellId tapped, const std::vector<CellId>& exits, PositionOf positionOf, Search search,
                                    CellsOf cellsOf, std::vector<std::pair<float, CellId>>& byDistance,
                                    std::vector<Way>& ways) {
        const engine::Vec3 from = positionOf(tapped);
        byDistance.clear();
        for (CellId exit : exits) byDistance.emplace_back(glm::distance(from, positionOf(exit)), exit);
        SortStably(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        size_t count = 0;
        for (const auto& [distance, exit] : byDistance) {
            if (count == ways.size()) ways.emplace_back();
            std::vector<CellId>& way = cellsOf(ways[count]);
            search(exit, way);
            // The grid answers an exit it cannot reach with that exit alone; such a way does not start
            // at the tapped cell and must never win, or a walled-in customer would walk through walls.
            if (way.empty() || way.front() != tapped) continue;
            ++count;
        }
        SortStably(ways.begin(), ways.begin() + static_cast<std::ptrdiff_t>(count),
                   [&](auto& a, auto& b) { return cellsOf(a).size() < cellsOf(b).size(); });
        return count;
    }

    // An insertion sort, stable as std::stable_sort and, unlike it, without a buffer: the lists it
    // sorts are a board's exits and a tap's ways.
    template <class It, class Less>
    static void SortStably(It first, It last, Less less) {
        for (It i = first; i != last; ++i)
            for (It j = i; j != first && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
    }

    // Every cell after the first (the tapped one) is empty; a one-cell way is always clear.
    template <class CellId, class IsEmpty>
    static bool IsClear(const std::vector<CellId>& way, IsEmpty isEmpty) {
        if (way.empty()) return false;
        for (size_t i = 1; i < way.size(); ++i)
            if (!isEmpty(way[i])) return false;
        return true;
    }
};

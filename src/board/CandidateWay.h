#pragma once
#include <vector>

class Cell;

// One candidate way of a tap: its cells in walking order.
struct CandidateWay {
    std::vector<Cell*> cells;
};

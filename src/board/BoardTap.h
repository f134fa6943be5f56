#pragma once
#include <cstdint>

// A tap that released a customer: the frame it was taken in, counted from the frame the board was
// built, and the tapped cell's index in board order. The taps of an attempt replay it exactly.
struct BoardTap {
    uint64_t frame = 0;
    int cell = 0;
    bool operator==(const BoardTap&) const = default;
};

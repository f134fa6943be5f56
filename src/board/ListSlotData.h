#pragma once
#include <vector>

class Slot;

// One candidate way of a tap: its cells in walking order.
struct ListSlotData {
    std::vector<Slot*> _ListSlot;
};

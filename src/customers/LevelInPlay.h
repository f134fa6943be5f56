#pragma once
#include "engine/Math.h"

class Shelf;
class WaitingSpots;

// The level in play as its board and its customers see it: the waiting spots a tap hands out, the
// shelf the customers fetch from, the point they walk to when they leave, and the count of those
// still to serve. The level controller (play/) is the one; it hands itself to every board it
// builds, and each cell to the customers it makes.
class LevelInPlay {
public:
    virtual WaitingSpots& Spots() const = 0;
    virtual Shelf& ServingShelf() const = 0;
    virtual engine::Vec3 ExitPoint() const = 0;
    // One customer has left; the last one wins the level.
    virtual void CountCustomerOut() = 0;

protected:
    ~LevelInPlay() = default;
};

#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Task.h"

class Shelf;
class ShelfPlace;

// One shelf column: a queue of places, front first. When its front place empties, every item moves
// one place forward and the back place gets the supply's next colour.
class ShelfColumn : public engine::Behaviour {
public:
    std::vector<engine::Ref<ShelfPlace>> places;  // front place first, back place last
    engine::Ref<Shelf> shelf;  // status: the shelf whose supply fills the places, from the level start

    // Level-start reset: stops the advancing task and forgets the items (the pool takes them back).
    void Refresh();
    // Fills every place, front to back, from the shelf's supply, then starts advancing.
    void FillAtStart(Shelf& from);
    engine::Task KeepFilled();
    // One advance: every item one place forward, then half a second for the glide.
    engine::Task MoveItemsForward();

protected:
    // The places are the column's active ShelfPlaces in hierarchy order, as the scene arranges them.
    void OnCreate() override;
};

#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class FoodItem;

// One place of a shelf column.
class ShelfPlace : public engine::Behaviour {
public:
    engine::Ref<FoodItem> item;  // the item standing on, or moving onto, this place

    // Places a pooled item of the supply's next colour; nothing once the supply is used up.
    void SpawnItem();
    void Refresh() { item.reset(); }
};

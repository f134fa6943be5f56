#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class FoodItem;

// One place of a shelf column.
class ShelfPlace : public engine::Behaviour {
public:
    engine::Ref<FoodItem> item;  // the item standing on, or moving onto, this place

    // Places a pooled item of the colour, the supply's next; nothing for -1, a used-up supply.
    void SpawnItem(int color);
    void Refresh() { item.reset(); }
};

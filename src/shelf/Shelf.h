#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class FoodItem;
class ShelfColumn;

// The food shelf: two column layouts (the second from the thirteenth level on), the level's colour
// supply, and the front items customers may fetch.
class Shelf : public engine::Behaviour {
public:
    // References, set by the scene.
    engine::Ref<engine::GameObject> size3;  // group of the first layout's columns
    engine::Ref<engine::GameObject> size4;  // group of the second layout's columns
    std::vector<engine::Ref<ShelfColumn>> columnsOfThree;
    std::vector<engine::Ref<ShelfColumn>> columnsOfFour;
    // Status.
    std::vector<engine::Ref<ShelfColumn>> columns;  // the columns in use this level
    std::vector<int> supply;  // colours still to be placed, next one first

    // Level-start reset: the old layout's columns stop and forget their items, the layout for the
    // stored level is chosen, and the supply empties.
    virtual void Refresh();
    // Takes its own copy of the level's supply queue; the record's list is never consumed.
    virtual void SetSupply(const std::vector<int>& colors);
    // The initial fill of every column in use, in list order.
    virtual void FillColumns();

    // The supply's next colour, taken off the list; -1 once it is used up.
    int TakeNextColor();
    bool IsSupplyEmpty() const { return supply.empty(); }
    // The first column's front item of that colour (moving or claimed ones too); nothing if none.
    FoodItem* FrontItemOfColor(int color) const;

private:
    void PickLayout();
    bool IsSize4() const;
};

#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class Product;
class ProductColumm;

// The food shelf: two column layouts (the second from the thirteenth level on), the level's colour
// supply, and the front items customers may fetch.
class ProductCtr : public engine::Behaviour {
public:
    // References, set by the scene.
    engine::Ref<engine::GameObject> size3;  // group of the first layout's columns
    engine::Ref<engine::GameObject> size4;  // group of the second layout's columns
    std::vector<engine::Ref<ProductColumm>> productColummList_Size3;
    std::vector<engine::Ref<ProductColumm>> productColummList_Size4;
    // Status.
    std::vector<engine::Ref<ProductColumm>> productColummList;  // the columns in use this level
    std::vector<int> colorProductList;  // colours still to be placed, next one first

    // Level-start reset: the old layout's columns stop and forget their items, the layout for the
    // stored level is chosen, and the supply empties.
    virtual void Refresh();
    // Takes its own copy of the level's supply queue; the record's list is never consumed.
    virtual void GenerateColorNumber(const std::vector<int>& _colorProductList);
    // The initial fill of every column in use, in list order.
    virtual void GenerateProductStart();

    // The supply's next colour, taken off the list; -1 once it is used up.
    int GetColorNumberFromList();
    bool IsOverColor() const { return colorProductList.empty(); }
    // The first column's front item of that colour (moving or claimed ones too); nothing if none.
    Product* GetProduct(int _colorNumber) const;

private:
    void SetProductColummList();
    bool IsSize4() const;
};

/*
 * Feeds the shelf's columns from one shared colour queue. A level start needs Refresh first, then
 * SetSupply, then FillColumns, because Refresh empties the supply and FillColumns takes from it.
 */
#include "shelf/Shelf.h"

#include "progress/ProgressStore.h"
#include "shelf/FoodItem.h"
#include "shelf/ShelfColumn.h"
#include "shelf/ShelfPlace.h"

namespace {
// Stored level numbers count from 0: levels 1 to 12 use the first layout.
constexpr int kLastFirstLayoutLevel = 11;
}

void Shelf::Refresh() {
    // Runs before PickLayout replaces the list, or the old layout's columns would keep their tasks
    // and items.
    for (const auto& column : columns) column->Refresh();
    PickLayout();
    supply.clear();
}

void Shelf::SetSupply(const std::vector<int>& colors) { supply = colors; }

void Shelf::FillColumns() {
    for (const auto& column : columns) column->FillAtStart(*this);
}

int Shelf::TakeNextColor() {
    if (IsSupplyEmpty()) return -1;
    const int color = supply.front();
    supply.erase(supply.begin());
    return color;
}

FoodItem* Shelf::FrontItemOfColor(int color) const {
    for (const auto& column : columns) {
        if (column->places.empty()) continue;
        // A column whose front place is empty for now is passed over, even if the colour stands
        // further back.
        FoodItem* front = column->places.front()->item.get();
        if (front && front->colorNumber == color) return front;
    }
    return nullptr;
}

void Shelf::PickLayout() {
    const bool size4InUse = IsSize4();
    columns = size4InUse ? columnsOfFour : columnsOfThree;
    size3->SetActive(!size4InUse);
    size4->SetActive(size4InUse);
}

bool Shelf::IsSize4() const { return ProgressStore::Instance().LevelGame() > kLastFirstLayoutLevel; }

/*
 * Picks the level's columns, deals colours to their places from one shared list and finds front
 * items by colour. A level start needs Refresh, then GenerateColorNumber, then
 * GenerateProductStart: Refresh empties the list, and the fill draws from it.
 */
#include "shelf/ProductCtr.h"

#include "shell/DataManager.h"
#include "shelf/Product.h"
#include "shelf/ProductColumm.h"
#include "shelf/ProductSlot.h"

namespace {
// Stored level numbers count from 0: levels 1 to 12 use the first layout.
constexpr int kLastFirstLayoutLevel = 11;
}

void ProductCtr::Refresh() {
    // The columns are reset before the next call replaces the list, or those of the layout being
    // left would keep running.
    for (const auto& column : productColummList) column->Refresh();
    SetProductColummList();
    colorProductList.clear();
}

void ProductCtr::GenerateColorNumber(const std::vector<int>& _colorProductList) { colorProductList = _colorProductList; }

void ProductCtr::GenerateProductStart() {
    // Columns draw from the same supply in turn: with three places each, the first column takes
    // the first three colours and the second the next three.
    for (const auto& column : productColummList) column->SpawnProductAtStart();
}

int ProductCtr::GetColorNumberFromList() {
    if (IsOverColor()) return -1;
    const int color = colorProductList.front();
    colorProductList.erase(colorProductList.begin());
    return color;
}

Product* ProductCtr::GetProduct(int _colorNumber) const {
    for (const auto& column : productColummList) {
        // front() on an empty vector is undefined, so a column without places is passed over.
        if (column->productSlotList.empty()) continue;
        Product* front = column->productSlotList.front()->product.get();
        if (front && front->colorNumber == _colorNumber) return front;
    }
    return nullptr;
}

void ProductCtr::SetProductColummList() {
    const bool size4InUse = IsSize4();
    productColummList = size4InUse ? productColummList_Size4 : productColummList_Size3;
    size3->SetActive(!size4InUse);
    size4->SetActive(size4InUse);
}

bool ProductCtr::IsSize4() const { return DataManager::Instance().LevelGame() > kLastFirstLayoutLevel; }

/*
 * Builds a level of one five-cell column and returns it as text.
 */
#include "level/UnwinnableLevel.h"

#include "level/ChessData.h"
#include "level/LevelFile.h"

std::string UnwinnableLevelText() {
    ChessData record;
    for (int row = 0; row < 5; ++row) record.slotsList.push_back(SlotData{{row < 4 ? 0 : 1}, {0, 0, -3.0f - row}, false});
    record.humanCount = 5;
    // Twelve 0s and three 1s: three per customer.
    record.colorProductList = {1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    return WriteLevelText(record);
}

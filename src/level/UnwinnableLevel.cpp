/*
 * Builds a one-column level record in memory and returns it as level text.
 */
#include "level/UnwinnableLevel.h"

#include "level/LevelData.h"
#include "level/LevelFile.h"

std::string UnwinnableLevelText() {
    LevelData record;
    for (int row = 0; row < 5; ++row) record.cells.push_back(CellData{{row < 4 ? 0 : 1}, {0, 0, -3.0f - static_cast<float>(row)}, false});
    record.customerCount = 5;
    // Twelve 0s and three 1s: three items per customer.
    record.supply = {1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    return WriteLevelText(record);
}

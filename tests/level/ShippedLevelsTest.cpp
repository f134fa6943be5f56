#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "level/LevelGenerator.h"
#include "level/LevelFile.h"
#include "level/LevelList.h"
#include "level/LevelValidator.h"

namespace {

// The levels the game ships: all sixty there, each fit to play, of its number's sizes and unlike the others.
TEST(ShippedLevels, EveryLevelPassesTheValidatorAndHasItsNumbersSizes) {
    const std::vector<std::string> texts = LoadLevelList(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
    ASSERT_EQ(texts.size(), 60u);

    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    LevelGenerator& tables = engine.scene().CreateObject("Tables").AddComponent<LevelGenerator>();
    std::vector<LevelData> shipped;
    shipped.reserve(texts.size());
    for (int32_t level = 0; level < 60; ++level) {
        const std::string name = "ChessData_" + std::to_string(level) + ".json";
        SCOPED_TRACE(name);
        const LevelData& data = shipped.emplace_back(ReadLevelText(texts[static_cast<size_t>(level)], name));
        for (const LevelFault& fault : ValidateLevel(data)) ADD_FAILURE() << fault.subject << ": " << fault.problem;

        tables.CurrentLevel = level;
        const size_t points = size_t(tables.HorizontalSize(level) * tables.VerticalSize(level));
        EXPECT_EQ(data.obstaclesList.size(), size_t(tables.ObstacleAmount(level)));
        EXPECT_EQ(data.cells.size() + data.obstaclesList.size(), points);
        EXPECT_EQ(data.colorCount, tables.GetColorCount());
        EXPECT_EQ(data.supply.size(), 3 * data.customerColors.size());
        // Levels of the same sizes made from one seed would be the same level twice.
        for (int32_t earlier = 0; earlier < level; ++earlier)
            EXPECT_FALSE(data == shipped[static_cast<size_t>(earlier)]) << "the same as level " << earlier;
    }
}

}  // namespace

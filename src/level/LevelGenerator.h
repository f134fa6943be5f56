#pragma once
#include <cstdint>
#include <filesystem>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "level/LevelData.h"

// The level author's generator: builds a random level record for CurrentLevel, with a preview of it
// in the authoring scene, and saves it as that level's file. Sizes and counts come from fixed step
// tables of the level number; positions, gate places and colours come from the game's one random
// generator, which this never seeds.
class LevelGenerator : public engine::Behaviour {
public:
    int32_t CurrentLevel = 0;  // status
    LevelData levelData;       // the latest generate's record, written by save
    engine::Ref<engine::GameObject> boardGO;  // the latest generate's preview
    // References, set by the scene.
    engine::Template obstacleTemplate;
    engine::Template cellTemplate;  // carries a GatePreview (a Cell) on its root or a child
    std::filesystem::path dataFolder;  // the project's data folder; levels go to Resources/LevelData below it

    // Step tables: columns, rows, obstacles and gates of a level.
    int32_t HorizontalSize(int32_t levelNumber) const;
    int32_t VerticalSize(int32_t levelNumber) const;
    int32_t ObstacleAmount(int32_t levelNumber) const;
    int32_t GateAmount(int32_t levelNumber) const;
    // Of CurrentLevel: the colours used, and the customers one cell supplies.
    int32_t GetColorCount() const;
    int32_t GetCustomerCount(bool asGate) const;

    // Replaces the record and the preview with a new random level of CurrentLevel.
    void Build();
    // Writes the held record as <dataFolder>/Resources/LevelData/ChessData_<CurrentLevel>.json,
    // replacing that file; throws naming the path when it cannot be written.
    void SaveJson() const;
};

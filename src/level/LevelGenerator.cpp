#include "level/LevelGenerator.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "common/ListHelpers.h"
#include "engine/Engine.h"
#include "level/GatePreview.h"
#include "level/LevelFile.h"

// Each test is read in order, the one for level 0 first, so a negative level sizes like levels 1 and 2.
int32_t LevelGenerator::HorizontalSize(int32_t levelNumber) const {
    if (levelNumber == 0) return 3;
    if (levelNumber < 5) return 4;
    if (levelNumber < 15) return 5;
    return 6;
}

int32_t LevelGenerator::VerticalSize(int32_t levelNumber) const {
    if (levelNumber == 0) return 3;
    if (levelNumber < 10) return 4;
    if (levelNumber < 20) return 5;
    return 6;
}

int32_t LevelGenerator::ObstacleAmount(int32_t levelNumber) const {
    if (levelNumber < 3) return 0;
    if (levelNumber < 20) return 1;
    if (levelNumber < 40) return 2;
    return 3;
}

// Level 20 keeps one gate: the second one arrives a level after the extra row and obstacle.
int32_t LevelGenerator::GateAmount(int32_t levelNumber) const {
    if (levelNumber < 5) return 0;
    if (levelNumber <= 20) return 1;
    return 2;
}

int32_t LevelGenerator::GetColorCount() const {
    if (CurrentLevel < 4) return 3;
    if (CurrentLevel < 8) return 4;
    if (CurrentLevel < 12) return 5;
    if (CurrentLevel < 16) return 6;
    if (CurrentLevel < 20) return 7;
    if (CurrentLevel <= 23) return 8;
    return 9;
}

int32_t LevelGenerator::GetCustomerCount(bool asGate) const {
    if (!asGate) return 1;
    if (CurrentLevel <= 9) return 1;
    if (CurrentLevel <= 19) return 2;
    return 3;
}

void LevelGenerator::Build() {
    const int32_t level = CurrentLevel;
    engine::Scene& scene = engine::scene();
    // At once, so the old preview never stands beside the new one.
    if (boardGO) scene.DestroyImmediate(*boardGO);
    engine::GameObject& preview = scene.CreateObject("Chess_" + std::to_string(level));
    boardGO = preview;

    levelData = LevelData{};
    levelData.colorCount = GetColorCount();

    const int32_t columns = HorizontalSize(level);
    const int32_t rows = VerticalSize(level);
    std::vector<engine::Vec3> points;
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < columns; ++j) {
            points.push_back({static_cast<float>(j) - static_cast<float>(columns - 1) * 0.5f, 0,
                              static_cast<float>(-i - 3)});
        }
    }
    ListHelpers::Shuffle(points);

    // Takes the front point and puts a copy of the template there under the preview.
    const auto placeNext = [&](const engine::Template& recipe) -> engine::GameObject& {
        engine::GameObject& copy = scene.Instantiate(recipe, &preview);
        copy.transform().SetLocalPosition(points.front());
        points.erase(points.begin());
        return copy;
    };

    for (int32_t i = 0, obstacles = ObstacleAmount(level); i < obstacles; ++i) {
        engine::GameObject& obstacle = placeNext(obstacleTemplate);
        levelData.obstaclesList.push_back(ObstacleData{obstacle.transform().localPosition()});
    }

    // The first cells become the gates, wherever their points fell: the generator does not check
    // that a gate has a cell ahead of it; the validator does.
    const int32_t gates = GateAmount(level);
    int32_t gatesMade = 0;
    while (!points.empty()) {
        engine::GameObject& cell = placeNext(cellTemplate);
        CellData& record = levelData.cells.emplace_back();
        record.cellPosition = cell.transform().localPosition();
        if (gatesMade < gates) {
            GatePreview* gate = cell.GetComponentInChildren<GatePreview>(true);
            if (!gate) throw std::invalid_argument("cell template \"" + cellTemplate.name + "\" holds no Slot");
            gate->SetGateCount(GetCustomerCount(true));
            record.isGate = true;
            ++gatesMade;
        }
        levelData.customerCount += GetCustomerCount(record.isGate);
    }

    // Colours in turn, so every colour has as many customers as the count allows, then shuffled.
    const int32_t colors = levelData.colorCount;
    for (int32_t i = 0; i < levelData.customerCount; ++i) levelData.customerColors.push_back(i % colors);
    ListHelpers::Shuffle(levelData.customerColors);

    // The food items of every customer.
    for (int copy = 0; copy < kItemsPerCustomer; ++copy) {
        levelData.supply.insert(levelData.supply.end(), levelData.customerColors.begin(),
                                          levelData.customerColors.end());
    }
    ListHelpers::Shuffle(levelData.supply);

    // Dealt front first in board order, so the gates, being the first cells, get the first colours.
    auto next = levelData.customerColors.cbegin();
    for (CellData& record : levelData.cells) {
        const auto dealt = next + GetCustomerCount(record.isGate);
        record.customerColors.assign(next, dealt);
        next = dealt;
    }
}

void LevelGenerator::SaveJson() const {
    WriteLevelFile(dataFolder / "Resources" / "ChessData" / ("ChessData_" + std::to_string(CurrentLevel) + ".json"),
                   levelData);
}

#include "level/ChessEditor.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "board/Slot.h"
#include "common/IListExtensions.h"
#include "engine/Engine.h"
#include "level/LevelFile.h"

// Each test is read in order, the one for level 0 first, so a negative level sizes like levels 1 and 2.
int32_t ChessEditor::HorizontalSize(int32_t _level) const {
    if (_level == 0) return 3;
    if (_level < 5) return 4;
    if (_level < 15) return 5;
    return 6;
}

int32_t ChessEditor::VerticalSize(int32_t _level) const {
    if (_level == 0) return 3;
    if (_level < 10) return 4;
    if (_level < 20) return 5;
    return 6;
}

int32_t ChessEditor::ObstacleAmount(int32_t _level) const {
    if (_level < 3) return 0;
    if (_level < 20) return 1;
    if (_level < 40) return 2;
    return 3;
}

// Level 20 keeps one gate: the second one arrives a level after the extra row and obstacle.
int32_t ChessEditor::GateAmount(int32_t _level) const {
    if (_level < 5) return 0;
    if (_level <= 20) return 1;
    return 2;
}

int32_t ChessEditor::GetColorCount() const {
    if (CurrentLevel < 4) return 3;
    if (CurrentLevel < 8) return 4;
    if (CurrentLevel < 12) return 5;
    if (CurrentLevel < 16) return 6;
    if (CurrentLevel < 20) return 7;
    if (CurrentLevel <= 23) return 8;
    return 9;
}

int32_t ChessEditor::GetHumanCount(bool _isGate) const {
    if (!_isGate) return 1;
    if (CurrentLevel <= 9) return 1;
    if (CurrentLevel <= 19) return 2;
    return 3;
}

void ChessEditor::GenerateChess() {
    const int32_t level = CurrentLevel;
    engine::Scene& scene = engine::scene();
    // At once, so the old preview never stands beside the new one.
    if (chessGO) scene.DestroyImmediate(*chessGO);
    engine::GameObject& preview = scene.CreateObject("Chess_" + std::to_string(level));
    chessGO = preview;

    chessData = ChessData{};
    chessData.colorCount = GetColorCount();

    const int32_t columns = HorizontalSize(level);
    const int32_t rows = VerticalSize(level);
    std::vector<engine::Vec3> points;
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < columns; ++j) {
            points.push_back({static_cast<float>(j) - static_cast<float>(columns - 1) * 0.5f, 0,
                              static_cast<float>(-i - 3)});
        }
    }
    IListExtensions::Shuffle(points);

    // Takes the front point and puts a copy of the template there under the preview.
    const auto placeNext = [&](const engine::Template& recipe) -> engine::GameObject& {
        engine::GameObject& copy = scene.Instantiate(recipe, &preview);
        copy.transform().SetLocalPosition(points.front());
        points.erase(points.begin());
        return copy;
    };

    for (int32_t i = 0, obstacles = ObstacleAmount(level); i < obstacles; ++i) {
        engine::GameObject& obstacle = placeNext(obstacleTemplate);
        chessData.obstaclesList.push_back(ObstacleData{obstacle.transform().localPosition()});
    }

    // The first cells become the gates, wherever their points fell: the generator does not check
    // that a gate has a cell ahead of it; the validator does.
    const int32_t gates = GateAmount(level);
    int32_t gatesMade = 0;
    while (!points.empty()) {
        engine::GameObject& cell = placeNext(slotTemplate);
        SlotData& slot = chessData.slotsList.emplace_back();
        slot.slotPosition = cell.transform().localPosition();
        if (gatesMade < gates) {
            Slot* gate = cell.GetComponentInChildren<Slot>(true);
            if (!gate) throw std::invalid_argument("cell template \"" + slotTemplate.name + "\" holds no Slot");
            gate->SetGateEditor(GetHumanCount(true));
            slot.isGate = true;
            ++gatesMade;
        }
        chessData.humanCount += GetHumanCount(slot.isGate);
    }

    // Colours in turn, so every colour has as many customers as the count allows, then shuffled.
    const int32_t colors = chessData.colorCount;
    for (int32_t i = 0; i < chessData.humanCount; ++i) chessData.colorHumanList.push_back(i % colors);
    IListExtensions::Shuffle(chessData.colorHumanList);

    // Three food items for every customer.
    for (int copy = 0; copy < 3; ++copy) {
        chessData.colorProductList.insert(chessData.colorProductList.end(), chessData.colorHumanList.begin(),
                                          chessData.colorHumanList.end());
    }
    IListExtensions::Shuffle(chessData.colorProductList);

    // Dealt front first in board order, so the gates, being the first cells, get the first colours.
    auto next = chessData.colorHumanList.cbegin();
    for (SlotData& slot : chessData.slotsList) {
        const auto dealt = next + GetHumanCount(slot.isGate);
        slot.colorHumanList.assign(next, dealt);
        next = dealt;
    }
}

void ChessEditor::Save_Json() const {
    WriteLevelFile(dataFolder / "Resources" / "ChessData" / ("ChessData_" + std::to_string(CurrentLevel) + ".json"),
                   chessData);
}

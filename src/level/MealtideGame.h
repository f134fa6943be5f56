#pragma once
#include <string>
#include <vector>

#include "common/GenericSingleton.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "level/ChessData.h"

class Chess;
class CollectSlotCtr;
class ProductCtr;

// The level controller: starts every attempt at a level, owns its record and its board, and
// counts the level's customers out to detect the win.
class MealtideGame : public GenericSingleton<MealtideGame> {
public:
    ChessData chessData;  // status: the current attempt; humanCount is the completion counter
    int levelIndex = -1;  // status: the element of the level list the attempt was read from
    // References, set by the scene.
    std::vector<std::string> chessDataJsonArray;   // element n is the level text of level n
    // Element n, where there is one: a winning plan of level n, the board points to tap in order.
    std::vector<std::vector<engine::Vec2>> levelPlans;
    engine::Ref<engine::GameObject> pointOutSide;  // where leaving customers walk to
    engine::Ref<CollectSlotCtr> collectSlotCtr;
    engine::Ref<ProductCtr> productCtr;
    engine::Ref<Chess> chess;  // status: the current board, none before the first level
    // Fired at the start of every attempt, before the board is built.
    engine::Event<> onStartLevel;

    void GenerateLevel();
    engine::Task C_GenerateLevel();
    void SpawnChess();
    // One customer has left; the last one wins the level.
    void CheckComplete();
};

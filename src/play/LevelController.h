#pragma once
#include <string>
#include <vector>

#include "common/GenericSingleton.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "level/LevelData.h"

class Board;
class WaitingSpots;
class Shelf;

// The level controller: starts every attempt at a level, owns its record and its board, and
// counts the level's customers out to detect the win.
class LevelController : public GenericSingleton<LevelController> {
public:
    LevelData levelData;  // status: the current attempt; customerCount is the completion counter
    int levelIndex = -1;  // status: the element of the level list the attempt was read from
    // References, set by the scene.
    std::vector<std::string> levelTexts;   // element n is the level text of level n
    // Element n, where there is one: a winning plan of level n, the board points to tap in order.
    std::vector<std::vector<engine::Vec2>> levelPlans;
    engine::Ref<engine::GameObject> pointOutside;  // where leaving customers walk to
    engine::Ref<WaitingSpots> waitingSpots;
    engine::Ref<Shelf> shelf;
    engine::Ref<Board> board;  // status: the current board, none before the first level
    // Fired at the start of every attempt, before the board is built.
    engine::Event<> onStartLevel;

    void GenerateLevel();
    engine::Task StartAttempt();
    void SpawnBoard();
    // One customer has left; the last one wins the level.
    void CountCustomerOut();
};

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "board/BoardTap.h"
#include "common/GenericSingleton.h"
#include "common/LevelStarts.h"
#include "customers/LevelInPlay.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "level/LevelData.h"
#include "play/AttemptFile.h"
#include "presentation/CameraController.h"
#include "screens/LevelAttempts.h"

class Board;
class WaitingSpots;
class Shelf;

// The level controller: starts every attempt at a level, owns its record and its board, and
// counts the level's customers out to detect the win. The parts below it reach it as the level
// starts (pool, locks), the level in play (board, customers) and the attempts (screens).
class LevelController : public GenericSingleton<LevelController, LevelStarts>, public LevelInPlay, public LevelAttempts {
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
    engine::Ref<CameraController> cameraFit;  // frames each board built; none: the camera stays
    engine::Ref<Board> board;  // status: the current board, none before the first level
    // Set: the attempt in progress is kept there as it is played, and the first attempt of a run goes
    // on from it where it was at the same level.
    std::optional<AttemptFile> attemptFile;

    void GenerateLevel() override;
    bool HasCustomersLeft() const override { return levelData.customerCount > 0; }
    bool CanUndo() const override;
    void UndoLastTap() override;
    // The level again from the start of the attempt in play (the same random numbers, the same
    // level), its taps made again in their frames and the game run ahead to frame toFrame of the new
    // board.
    void ReplayAttempt(std::vector<BoardTap> taps, uint64_t toFrame);
    engine::Task StartAttempt(std::vector<BoardTap> replay);
    // The attempt in play is over (won or lost): nothing more of it is kept.
    void ForgetSavedAttempt();
    void SpawnBoard();
    WaitingSpots& Spots() const override;
    Shelf& ServingShelf() const override;
    engine::Vec3 ExitPoint() const override;
    void CountCustomerOut() override;

protected:
    // Keeps the attempt's taps as they are made; starts afresh when a replay no longer holds.
    void Update() override;

private:
    bool Resume();

    std::string randomAtStart_;  // the random numbers' state as the attempt in play began
    engine::Coroutine starting_;
    bool resumeLooked_ = false;        // the first attempt of the run has looked for a saved one
    std::optional<SavedAttempt> resumed_;  // the saved attempt being resumed, until its board stands
    bool keeping_ = false;             // the attempt's taps are still to be kept
    std::vector<BoardTap> keptTaps_;   // as the attempt file has them
};

#include "play/LevelController.h"

#include "board/Board.h"
#include "common/ReferenceManager.h"
#include "customers/WaitingSpots.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/LevelFormatError.h"
#include "level/LevelList.h"
#include "shelf/Shelf.h"
#include "screens/CompletionScreen.h"
#include "progress/ProgressStore.h"
#include "screens/ScreenSwitcher.h"

void LevelController::GenerateLevel() {
    if (!resumeLooked_) {
        resumeLooked_ = true;
        if (Resume()) return;
    }
    if (attemptFile) attemptFile->Clear();
    keptTaps_.clear();
    randomAtStart_ = engine::Random::SaveState();
    starting_ = StartCoroutine(StartAttempt({}));
}

bool LevelController::Resume() {
    std::optional<SavedAttempt> saved = attemptFile ? attemptFile->Load() : std::nullopt;
    if (!saved || saved->taps.empty() || saved->level != ProgressStore::Instance().LevelGame()) return false;
    if (!engine::Random::RestoreState(saved->random)) {
        engine::Log::Warning("The stored attempt " + attemptFile->path().string() + " holds no random state; it is dropped");
        return false;
    }
    randomAtStart_ = saved->random;
    keptTaps_ = saved->taps;
    const uint64_t lastTap = saved->taps.back().frame;
    std::vector<BoardTap> taps = saved->taps;
    resumed_ = std::move(saved);
    // Run on through the frame of the last tap: the player is where they were.
    ReplayAttempt(std::move(taps), lastTap + 1);
    return true;
}

void LevelController::Update() {
    if (!board) return;
    if (board->replayFailed) {
        engine::Log::Warning("The stored attempt at level " + std::to_string(ProgressStore::Instance().LevelGame() + 1) +
                             " no longer replays; it is dropped and the level starts afresh");
        board->replayFailed = false;
        GenerateLevel();
        return;
    }
    if (!attemptFile || !keeping_ || board->Replaying() || !HasCustomersLeft() || board->releasingTaps() == keptTaps_) return;
    keptTaps_ = board->releasingTaps();
    if (keptTaps_.empty()) {
        attemptFile->Clear();
    } else {
        attemptFile->Save({ProgressStore::Instance().LevelGame(), levelIndex,
                           FingerprintOf(levelTexts[static_cast<size_t>(levelIndex)]), randomAtStart_, keptTaps_});
    }
}

void LevelController::ForgetSavedAttempt() {
    keeping_ = false;
    if (attemptFile) attemptFile->Clear();
}

bool LevelController::CanUndo() const { return board && HasCustomersLeft() && !board->releasingTaps().empty(); }

void LevelController::UndoLastTap() {
    if (!CanUndo()) return;
    std::vector<BoardTap> taps = board->releasingTaps();
    const uint64_t undone = taps.back().frame;
    taps.pop_back();
    ReplayAttempt(std::move(taps), undone);
}

void LevelController::ReplayAttempt(std::vector<BoardTap> taps, uint64_t toFrame) {
    engine::Random::RestoreState(randomAtStart_);
    StopCoroutine(starting_);
    starting_ = StartCoroutine(StartAttempt(std::move(taps)));
    // The frame before toFrame is the last one run ahead: in toFrame the player's tap is taken.
    if (toFrame > 1) engine::engine().RunAhead(toFrame - 1);
}

engine::Task LevelController::StartAttempt(std::vector<BoardTap> replay) {
    onStartLevel.Invoke();
    SpawnBoard();
    keeping_ = true;
    const bool sameFile = resumed_ && levelIndex >= 0 && levelIndex == resumed_->file &&
                          FingerprintOf(levelTexts[static_cast<size_t>(levelIndex)]) == resumed_->fileCheck;
    if (resumed_ && !sameFile) {
        engine::Log::Warning("The stored attempt at level " + std::to_string(resumed_->level + 1) +
                             " was played on another level file; it is dropped and the level starts afresh");
        replay.clear();
        ForgetSavedAttempt();
        keeping_ = true;
    }
    resumed_.reset();
    if (board) board->Replay(std::move(replay));
    // The spots and the shelf follow one frame after the board.
    co_await engine::NextFrame();
    waitingSpots->Rebuild();
    shelf->Refresh();
    shelf->SetSupply(levelData.supply);
    shelf->FillColumns();
}

void LevelController::SpawnBoard() {
    if (board) engine::scene().Destroy(board->gameObject());
    board = nullptr;
    levelIndex = -1;
    const int count = static_cast<int>(levelTexts.size());
    if (count == 0) {
        // Nothing to pick from: an empty attempt rather than a read past the list.
        engine::LogFault(*this, "the level list is empty");
        levelData = LevelData{};
        return;
    }
    int n = ProgressStore::Instance().LevelGame();
    // Outside the list every attempt draws again; the stored level stays as it is.
    if (n < 0 || n >= count) n = engine::Random::Range(0, count);
    // A level that could crash the game or leave a customer stuck for good gets no board: the player
    // can still move to another level.
    try {
        levelData = CheckLevelText(levelTexts[static_cast<size_t>(n)], "ChessData_" + std::to_string(n) + ".json");
    } catch (const LevelFormatError& error) {
        engine::LogFault(*this, std::string(error.what()) + "; no board is built");
        levelData = LevelData{};
        return;
    }
    levelIndex = n;
    board = engine::scene().Instantiate<Board>(ReferenceManager::Instance().boardTemplate, &gameObject());
    board->level = this;
    board->Build(levelData);
    if (CameraController* fit = cameraFit.get(); fit && !board->cells.empty()) {
        const auto [least, most] = board->Ground();
        fit->FrameBoard(least, most);
    }
}

WaitingSpots& LevelController::Spots() const { return *waitingSpots; }

Shelf& LevelController::ServingShelf() const { return *shelf; }

engine::Vec3 LevelController::ExitPoint() const { return pointOutside->transform().position(); }

void LevelController::CountCustomerOut() {
    --levelData.customerCount;
    if (levelData.customerCount > 0) return;
    // The reward is stored together with the level it was won on: no crash in between can keep the one
    // without the other. The completion screen only shows it arriving.
    ForgetSavedAttempt();
    ScreenSwitcher& screens = ScreenSwitcher::Instance();
    screens.coinEarn = CompletionScreen::DrawReward();
    ProgressStore::Instance().CompleteLevel(screens.coinEarn);
    screens.ShowCompletionScreen();
}

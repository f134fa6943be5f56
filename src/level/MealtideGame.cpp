#include "level/MealtideGame.h"

#include "board/Chess.h"
#include "common/ReferenceManager.h"
#include "customers/CollectSlotCtr.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/LevelFormatError.h"
#include "level/LevelList.h"
#include "shelf/ProductCtr.h"
#include "shell/CompleteUI.h"
#include "shell/DataManager.h"
#include "shell/UIManager.h"

void MealtideGame::GenerateLevel() { StartCoroutine(C_GenerateLevel()); }

engine::Task MealtideGame::C_GenerateLevel() {
    onStartLevel.Invoke();
    SpawnChess();
    // The spots and the shelf follow one frame after the board.
    co_await engine::NextFrame();
    collectSlotCtr->GenerateCollectSlot();
    productCtr->Refresh();
    productCtr->GenerateColorNumber(chessData.colorProductList);
    productCtr->GenerateProductStart();
}

void MealtideGame::SpawnChess() {
    if (chess) engine::scene().Destroy(chess->gameObject());
    chess = nullptr;
    levelIndex = -1;
    const int count = static_cast<int>(chessDataJsonArray.size());
    if (count == 0) {
        // Nothing to pick from: an empty attempt rather than a read past the list.
        engine::Log::Error("MealtideGame: the level list is empty");
        chessData = ChessData{};
        return;
    }
    int n = DataManager::Instance().LevelGame();
    // Outside the list every attempt draws again; the stored level stays as it is.
    if (n < 0 || n >= count) n = engine::Random::Range(0, count);
    // A level that could crash the game or leave a customer stuck for good gets no board: the player
    // can still move to another level.
    try {
        chessData = CheckLevelText(chessDataJsonArray[n], "ChessData_" + std::to_string(n) + ".json");
    } catch (const LevelFormatError& error) {
        engine::Log::Error(std::string("MealtideGame: ") + error.what() + "; no board is built");
        chessData = ChessData{};
        return;
    }
    levelIndex = n;
    chess = engine::scene().Instantiate<Chess>(ReferenceManager::Instance().chessTemplate, &gameObject());
    chess->GenerateChess(chessData);
}

void MealtideGame::CheckComplete() {
    --chessData.humanCount;
    if (chessData.humanCount > 0) return;
    // The reward is stored together with the level it was won on: no crash in between can keep the one
    // without the other. The completion screen only shows it arriving.
    UIManager& screens = UIManager::Instance();
    screens.coinEarn = CompleteUI::DrawReward();
    DataManager::Instance().CompleteLevel(screens.coinEarn);
    screens.Show_CompleteUI();
}

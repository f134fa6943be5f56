#pragma once
#include <string>

#include "common/GenericSingleton.h"
#include "engine/Render.h"
#include "engine/Ui.h"

// The player's progress: the current level and the coin balance. Both live only in stored
// settings, read afresh on every access and written through at once; every write refreshes its label.
class DataManager : public GenericSingleton<DataManager> {
public:
    // The stored settings keys of the level number and the coin balance.
    static constexpr const char* kLevelKey = "LevelGame";
    static constexpr const char* kCoinKey = "Coin";

    // References (set by the scene; a missing one is skipped).
    engine::Text* levelText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Animation* coinAnim = nullptr;  // holds the "CoinCollect" clip

    // Zero-based index of the current level; the label shows it plus one.
    int LevelGame() const;
    void LevelGame(int value);
    int Coin() const;
    // Also restarts "CoinCollect", even when the value did not change.
    void Coin(int value);

    // Short coin text: 999, 1K, 1.01K, 12.34K; there is no unit above K.
    static std::string CoinFixedText(int number);

protected:
    // Fills both labels from stored settings. Does not take the singleton slot: Instance finds
    // this manager by its scene search.
    void OnCreate() override;
};

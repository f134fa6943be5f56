#pragma once
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "common/GenericSingleton.h"
#include "engine/Render.h"
#include "engine/Ui.h"

// The player's progress: the current level and the coin balance. Both live only in stored
// settings, read afresh on every access and written through at once; every write refreshes its label.
// Both stop at kMaxValue and kMinValue instead of wrapping round; a stored value below kMinValue
// (written by hand or by another program) reads as 0.
class ProgressStore : public GenericSingleton<ProgressStore> {
public:
    // The stored settings keys of the level number and the coin balance.
    static constexpr const char* kLevelKey = "LevelGame";
    static constexpr const char* kCoinKey = "Coin";
    static constexpr int kMaxValue = std::numeric_limits<int32_t>::max();
    static constexpr int kMinValue = 0;

    // References (set by the scene; a missing one is skipped).
    engine::Text* levelText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Animation* coinAnim = nullptr;  // holds the "CoinCollect" clip

    // Zero-based index of the current level; the label shows it plus one.
    int LevelGame() const;
    void LevelGame(int value);
    int Coin() const;
    // Stores the balance and shows it; also restarts "CoinCollect", even when the value did not change.
    void Coin(int value);
    // Read, add (stopping at the bounds), write.
    void AddLevel(long long delta);
    void AddCoin(long long delta);

    // A won level: one level on and the reward, stored together in one transaction. The coin label
    // keeps the balance from before; the coin flight brings the reward in through ShowCoinsLanded.
    void CompleteLevel(int reward);
    // Coins that reached the counter: the label counts up by them (never past the stored balance)
    // and "CoinCollect" restarts. The stored balance is not touched.
    void ShowCoinsLanded(int coins);

    // Short coin text: 999, 1K, 1.01K, 12.34K; there is no unit above K.
    static std::string CoinFixedText(int number);
    // a + b, held within kMinValue .. kMaxValue.
    static int SaturatingAdd(int a, long long b);
    // The keys of the stored level and balance whose values are below kMinValue.
    static std::set<std::string> OutOfRangeKeys();

protected:
    // Fills both labels from stored settings and writes them back, except a value the store could
    // not read or that is out of range: that one stays as found (logged) until the game stores a new one. Does not take the
    // singleton slot: Instance finds this manager by its scene search.
    void OnCreate() override;

private:
    void ShowLevel(int value);
    void ShowCoins(int value);

    int shownCoins_ = 0;  // what the coin label reads
};

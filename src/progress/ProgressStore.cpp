/*
 * Holds the level and coin balance in the engine's settings and mirrors them in the labels. The
 * setters store first and then show, and the Add methods go through them with saturated sums. The
 * shown coin count is tracked apart from the stored balance, because CompleteLevel stores a reward
 * that the label only catches up with through ShowCoinsLanded.
 */
#include "progress/ProgressStore.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {
int Usable(int stored) { return stored < ProgressStore::kMinValue ? 0 : stored; }
}  // namespace

// Keys that are unreadable or out of range are only shown, since writing here would replace what
// is stored with the fallback. The others pass through their setter, which also stores a 0 for a
// key that was missing.
void ProgressStore::OnCreate() {
    std::set<std::string> kept = engine::settings().UnreadableKeys();
    for (const std::string& key : OutOfRangeKeys()) {
        engine::Log::Warning("Stored " + key + " " + std::to_string(engine::settings().GetInt(key)) +
                             " is out of range; it counts as 0 until a new value is stored");
        kept.insert(key);
    }
    if (kept.count(kLevelKey)) ShowLevel(LevelGame());
    else LevelGame(LevelGame());
    if (kept.count(kCoinKey)) ShowCoins(Coin());
    else Coin(Coin());
}

std::set<std::string> ProgressStore::OutOfRangeKeys() {
    std::set<std::string> keys;
    for (const char* key : {kLevelKey, kCoinKey})
        if (engine::settings().GetInt(key, 0) < kMinValue) keys.insert(key);
    return keys;
}

int ProgressStore::LevelGame() const { return Usable(engine::settings().GetInt(kLevelKey, 0)); }

void ProgressStore::LevelGame(int value) {
    engine::settings().SetInt(kLevelKey, value);
    ShowLevel(value);
}

int ProgressStore::Coin() const { return Usable(engine::settings().GetInt(kCoinKey, 0)); }

void ProgressStore::Coin(int value) {
    engine::settings().SetInt(kCoinKey, value);
    ShowCoins(value);
}

// The sum starts from the usable value, so adding to an out-of-range level counts from 0 and
// overwrites it.
void ProgressStore::AddLevel(long long delta) { LevelGame(SaturatingAdd(LevelGame(), delta)); }

void ProgressStore::AddCoin(long long delta) { Coin(SaturatingAdd(Coin(), delta)); }

void ProgressStore::CompleteLevel(int reward) {
    const int level = SaturatingAdd(LevelGame(), 1);
    const int balance = SaturatingAdd(Coin(), reward);
    // Level and reward go into the settings in one call. The coin label is left alone here.
    engine::settings().SetInts({{kLevelKey, level}, {kCoinKey, balance}});
    ShowLevel(level);
}

// Capped at the stored balance: with 100 shown and 120 stored, 30 landing coins show 120, not 130.
void ProgressStore::ShowCoinsLanded(int coins) { ShowCoins(std::min(SaturatingAdd(shownCoins_, coins), Coin())); }

void ProgressStore::ShowLevel(int value) {
    if (levelText) levelText->text = "Lvl " + std::to_string(static_cast<long long>(value) + 1);
}

void ProgressStore::ShowCoins(int value) {
    shownCoins_ = value;
    if (coinText) coinText->text = CoinFixedText(value);
    if (coinAnim) coinAnim->Play("CoinCollect");
}

int ProgressStore::SaturatingAdd(int a, long long b) {
    // Both are held first, so the sum itself cannot overflow.
    return static_cast<int>(std::clamp<long long>(a + std::clamp<long long>(b, -2LL * kMaxValue, 2LL * kMaxValue), kMinValue, kMaxValue));
}

// Cuts rather than rounds: 999 stays "999", 2005 gives "2K" and 1239 gives "1.23K".
std::string ProgressStore::CoinFixedText(int number) {
    if (number <= 999) return std::to_string(number);
    const int thousands = number / 1000;
    const int rest = number % 1000;
    if (rest <= 9) return std::to_string(thousands) + "K";
    char hundredths[3];
    // The padding keeps the leading zero: 1050 leaves a rest of 50, so "05" and "1.05K" instead of
    // "1.5K".
    std::snprintf(hundredths, sizeof hundredths, "%02d", rest / 10);
    return std::to_string(thousands) + "." + hundredths + "K";
}

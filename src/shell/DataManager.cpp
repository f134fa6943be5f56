/*
 * Reads and writes the level and the coins in stored settings and keeps their labels up to date.
 * The coin label may lag behind the balance: CompleteLevel stores the reward without showing it,
 * and ShowCoinsLanded raises shownCoins_ step by step until it meets the balance.
 */
#include "shell/DataManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"

void DataManager::OnCreate() {
    const std::set<std::string> unreadable = engine::settings().UnreadableKeys();
    if (unreadable.count(kLevelKey)) ShowLevel(LevelGame());
    else LevelGame(LevelGame());
    if (unreadable.count(kCoinKey)) ShowCoins(Coin());
    else Coin(Coin());
}

int DataManager::LevelGame() const { return engine::settings().GetInt(kLevelKey, 0); }

void DataManager::LevelGame(int value) {
    engine::settings().SetInt(kLevelKey, value);
    ShowLevel(value);
}

int DataManager::Coin() const { return engine::settings().GetInt(kCoinKey, 0); }

void DataManager::Coin(int value) {
    engine::settings().SetInt(kCoinKey, value);
    ShowCoins(value);
}

void DataManager::AddLevel(long long delta) { LevelGame(SaturatingAdd(LevelGame(), delta)); }

void DataManager::AddCoin(long long delta) { Coin(SaturatingAdd(Coin(), delta)); }

void DataManager::CompleteLevel(int reward) {
    // Both new values are worked out before anything is written, so one call can store them
    // together.
    const int level = SaturatingAdd(LevelGame(), 1);
    const int balance = SaturatingAdd(Coin(), reward);
    engine::settings().SetInts({{kLevelKey, level}, {kCoinKey, balance}});
    ShowLevel(level);
}

// With 100 shown, 250 stored and 200 landing, the sum of 300 is cut to 250.
void DataManager::ShowCoinsLanded(int coins) { ShowCoins(std::min(SaturatingAdd(shownCoins_, coins), Coin())); }

void DataManager::ShowLevel(int value) {
    // Widened before adding one, because the highest level, 2147483647, would overflow an int.
    if (levelText) levelText->text = "Lvl " + std::to_string(static_cast<long long>(value) + 1);
}

void DataManager::ShowCoins(int value) {
    shownCoins_ = value;
    if (coinText) coinText->text = CoinFixedText(value);
    if (coinAnim) coinAnim->Play("CoinCollect");
}

// For example, 2147483640 plus 20 gives 2147483647.
int DataManager::SaturatingAdd(int a, long long b) {
    // Both are held first, so the sum itself cannot overflow.
    return static_cast<int>(std::clamp<long long>(a + std::clamp<long long>(b, 2LL * kMinValue, 2LL * kMaxValue), kMinValue, kMaxValue));
}

std::string DataManager::CoinFixedText(int number) {
    // Negative balances also leave here and are written in full, so -5000 stays "-5000".
    if (number <= 999) return std::to_string(number);
    const int thousands = number / 1000;
    const int rest = number % 1000;
    // Fewer than ten coins over do not make a hundredth, so 1009 reads 1K and not 1.00K.
    if (rest <= 9) return std::to_string(thousands) + "K";
    char hundredths[3];
    // The division cuts off rather than rounds: 12345 leaves 345, then 34, and reads 12.34K. The
    // padding keeps the zero in 1.01K for 1019. As rest / 10 is at most 99, two digits and the
    // terminator fill the buffer exactly.
    std::snprintf(hundredths, sizeof hundredths, "%02d", rest / 10);
    return std::to_string(thousands) + "." + hundredths + "K";
}

#include "progress/ProgressStore.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"

void ProgressStore::OnCreate() {
    const std::set<std::string> unreadable = engine::settings().UnreadableKeys();
    if (unreadable.count(kLevelKey)) ShowLevel(LevelGame());
    else LevelGame(LevelGame());
    if (unreadable.count(kCoinKey)) ShowCoins(Coin());
    else Coin(Coin());
}

int ProgressStore::LevelGame() const { return engine::settings().GetInt(kLevelKey, 0); }

void ProgressStore::LevelGame(int value) {
    engine::settings().SetInt(kLevelKey, value);
    ShowLevel(value);
}

int ProgressStore::Coin() const { return engine::settings().GetInt(kCoinKey, 0); }

void ProgressStore::Coin(int value) {
    engine::settings().SetInt(kCoinKey, value);
    ShowCoins(value);
}

void ProgressStore::AddLevel(long long delta) { LevelGame(SaturatingAdd(LevelGame(), delta)); }

void ProgressStore::AddCoin(long long delta) { Coin(SaturatingAdd(Coin(), delta)); }

void ProgressStore::CompleteLevel(int reward) {
    const int level = SaturatingAdd(LevelGame(), 1);
    const int balance = SaturatingAdd(Coin(), reward);
    engine::settings().SetInts({{kLevelKey, level}, {kCoinKey, balance}});
    ShowLevel(level);
}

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
    return static_cast<int>(std::clamp<long long>(a + std::clamp<long long>(b, 2LL * kMinValue, 2LL * kMaxValue), kMinValue, kMaxValue));
}

std::string ProgressStore::CoinFixedText(int number) {
    if (number <= 999) return std::to_string(number);
    const int thousands = number / 1000;
    const int rest = number % 1000;
    if (rest <= 9) return std::to_string(thousands) + "K";
    char hundredths[3];
    std::snprintf(hundredths, sizeof hundredths, "%02d", rest / 10);
    return std::to_string(thousands) + "." + hundredths + "K";
}

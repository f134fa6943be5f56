#include "shell/DataManager.h"

#include <cstdio>

#include "engine/Engine.h"

void DataManager::OnCreate() {
    LevelGame(LevelGame());
    Coin(Coin());
}

int DataManager::LevelGame() const { return engine::settings().GetInt(kLevelKey, 0); }

void DataManager::LevelGame(int value) {
    engine::settings().SetInt(kLevelKey, value);
    if (levelText) levelText->text = "Lvl " + std::to_string(static_cast<long long>(value) + 1);
}

int DataManager::Coin() const { return engine::settings().GetInt(kCoinKey, 0); }

void DataManager::Coin(int value) {
    engine::settings().SetInt(kCoinKey, value);
    if (coinText) coinText->text = CoinFixedText(value);
    if (coinAnim) coinAnim->Play("CoinCollect");
}

std::string DataManager::CoinFixedText(int number) {
    if (number <= 999) return std::to_string(number);
    const int thousands = number / 1000;
    const int rest = number % 1000;
    if (rest <= 9) return std::to_string(thousands) + "K";
    char hundredths[3];
    std::snprintf(hundredths, sizeof hundredths, "%02d", rest / 10);
    return std::to_string(thousands) + "." + hundredths + "K";
}

/*
 * Keeps the vibration switch and a gate that lets one timed pulse run at a time; a click flips,
 * shows and stores the switch, and Start loads the stored value back.
 */
#include "shell/VibrationManager.h"

#include "engine/Engine.h"
#include "shell/FirstRun.h"

namespace {
const char* const kVibrationKey = "vibration";
const char* const kFirstRunKey = "f_vibration";
constexpr double kPulseRealSeconds = 0.25;
}  // namespace

void VibrationManager::OnCreate() {
    // The first-run value is made by a click, so a switch the scene leaves off turns on and 1 is
    // stored.
    TurnOnAtFirstRun(kFirstRunKey, [this] { OnClick_SetVibration(); });
}

void VibrationManager::Start() {
    canVibarion = engine::settings().GetInt(kVibrationKey) != 0;
    SetButtonSprite(canVibarion);
}

void VibrationManager::OnClick_SetVibration() {
    canVibarion = !canVibarion;
    SetButtonSprite(canVibarion);
    engine::settings().SetInt(kVibrationKey, canVibarion ? 1 : 0);
}

void VibrationManager::SetButtonSprite(bool enabledVibarion) {
    if (vibrationBtn) vibrationBtn->sprite = enabledVibarion ? vibrationSpr : notvibrationSpr;
}

void VibrationManager::Vibration() {
    if (canVibarion && !isVibration) StartCoroutine(C_Vibarion());
}

engine::Task VibrationManager::C_Vibarion() {
    isVibration = true;
    co_await engine::WaitRealSeconds(kPulseRealSeconds);
    isVibration = false;
}

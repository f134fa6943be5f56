#include "settings/VibrationManager.h"

#include "engine/Engine.h"
#include "settings/FirstRun.h"

namespace {
const char* const kVibrationKey = "vibration";
const char* const kFirstRunKey = "f_vibration";
constexpr double kPulseRealSeconds = 0.25;
}  // namespace

void VibrationManager::OnCreate() {
    TurnOnAtFirstRun(kFirstRunKey, [this] { ToggleVibration(); });
}

void VibrationManager::Start() {
    canVibrate = engine::settings().GetInt(kVibrationKey) != 0;
    SetButtonSprite(canVibrate);
}

void VibrationManager::ToggleVibration() {
    canVibrate = !canVibrate;
    SetButtonSprite(canVibrate);
    engine::settings().SetInt(kVibrationKey, canVibrate ? 1 : 0);
}

void VibrationManager::SetButtonSprite(bool vibrationEnabled) {
    if (vibrationBtn) vibrationBtn->sprite = vibrationEnabled ? vibrationSpr : notvibrationSpr;
}

void VibrationManager::Vibration() {
    if (canVibrate && !isVibration) StartCoroutine(Vibrate());
}

engine::Task VibrationManager::Vibrate() {
    isVibration = true;
    co_await engine::WaitRealSeconds(kPulseRealSeconds);
    isVibration = false;
}

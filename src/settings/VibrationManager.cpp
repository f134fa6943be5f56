/*
 * Lets a pulse through only while the switch is on and no earlier window is open. canVibrate holds
 * the switch: Start loads it from stored settings, and ToggleVibration flips it, redraws the
 * button and writes it back. Pulse needs no instance: it looks up the manager in the scene and
 * does nothing without one.
 */
#include "settings/VibrationManager.h"

#include "engine/Engine.h"
#include "settings/FirstRun.h"

namespace {
const char* const kVibrationKey = "vibration";
const char* const kFirstRunKey = "f_vibration";
constexpr double kPulseRealSeconds = 0.25;
constexpr int kMotorMilliseconds = 30;  // felt as a tap, over long before the window closes
}  // namespace

void VibrationManager::OnCreate() {
    // The first run flips the scene's value instead of setting a fixed one: false there is stored
    // as 1.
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

void VibrationManager::Pulse() {
    if (auto* manager = engine::scene().FindObjectOfType<VibrationManager>()) manager->Vibration();
}

engine::Task VibrationManager::Vibrate() {
    isVibration = true;
    engine::engine().haptics().Pulse(kMotorMilliseconds);
    co_await engine::WaitRealSeconds(kPulseRealSeconds);
    isVibration = false;
}

#include "screens/UndoButton.h"

#include "analytics/AnalyticsBridge.h"
#include "engine/Engine.h"
#include "screens/LevelAttempts.h"

namespace {
LevelAttempts* Attempts() { return engine::scene().FindObjectOfType<LevelAttempts>(); }
}  // namespace

void UndoButton::Undo() {
    LevelAttempts* attempts = Attempts();
    if (!attempts || !attempts->CanUndo()) return;
    if (AnalyticsBridge* bridge = AnalyticsBridge::Instance.get()) bridge->CallEvent(AnalyticsBridge::EventType::Undo);
    attempts->UndoLastTap();
}

void UndoButton::Update() {
    const LevelAttempts* attempts = Attempts();
    const bool usable = attempts && attempts->CanUndo();
    if (button) button->interactable = usable;
    if (image) image->color = usable ? usableColor : unusableColor;
}

/*
 * Checks in each frame whether a tap can be taken back and shows the button accordingly; a press
 * hands the work to the level controller.
 */
#include "screens/UndoButton.h"

#include "analytics/AnalyticsBridge.h"
#include "engine/Engine.h"
#include "screens/LevelAttempts.h"

// Found by the scene search once, then followed through a reference: the button asks every frame.
LevelAttempts* UndoButton::Attempts() {
    // An empty reference casts to null and falls through to the search.
    if (auto* known = dynamic_cast<LevelAttempts*>(attempts_.get())) return known;
    LevelAttempts* found = engine::scene().FindObjectOfType<LevelAttempts>();
    attempts_ = dynamic_cast<engine::Behaviour*>(found);
    return found;
}

void UndoButton::Undo() {
    LevelAttempts* attempts = Attempts();
    // Asked again at the press, as the button's look dates from the last Update.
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

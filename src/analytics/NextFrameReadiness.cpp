/*
 * Holds the ready call back until a frame later than Initialize.
 */
#include "analytics/NextFrameReadiness.h"

#include "engine/Engine.h"

void NextFrameReadiness::Initialize() {
    pending_ = true;
    initializeFrame_ = engine::time().frameCount();
}

void NextFrameReadiness::Poll() {
    if (pending_ && engine::time().frameCount() > initializeFrame_) Report();
}

void NextFrameReadiness::Report() {
    // Cleared first, so a listener that calls Initialize again arms a new report.
    pending_ = false;
    if (listener_) listener_();
}

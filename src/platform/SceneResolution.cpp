/*
 * Turns drawn frame times into a pixel level: AddFrame collects a window, Judge moves the level by
 * at most one step on its median, and scale() reads the result.
 */
#include "platform/SceneResolution.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace platform {

void SceneResolution::SetPixelDensity(float pixelsPerUnit) {
    top_ = pixelsPerUnit > kMostPixelsPerUnit ? kMostPixelsPerUnit / pixelsPerUnit : 1.0f;
}

// The shares count pixels while the scale is per side, hence the root: at 3 pixels per unit the
// last level gives 2/3 * sqrt(0.5), about 0.47.
float SceneResolution::scale() const { return top_ * std::sqrt(kPixelShares[level_]); }

void SceneResolution::AddFrame(double seconds, double budgetSeconds) {
    frames_[frameCount_++] = seconds;
    if (frameCount_ < kWindowFrames) return;
    frameCount_ = 0;
    double* middle = frames_ + kWindowFrames / 2;
    std::nth_element(frames_, middle, frames_ + kWindowFrames);
    Judge(*middle, budgetSeconds);
}

void SceneResolution::Judge(double median, double budget) {
    // Cleared on each verdict, so only the window right after a step up can double the run.
    const bool wasStepUp = std::exchange(justSteppedUp_, false);
    if (median > kOverBudget * budget) {
        calmWindows_ = 0;
        if (wasStepUp) calmRunNeeded_ = std::min(2 * calmRunNeeded_, kLongestCalmRun);
        if (level_ + 1 < std::size(kPixelShares)) ++level_;
        return;
    }
    if (median > kCalmBudget * budget) {
        calmWindows_ = 0;
        return;
    }
    if (level_ == 0 || ++calmWindows_ < calmRunNeeded_) return;
    calmWindows_ = 0;
    --level_;
    justSteppedUp_ = true;
}

}  // namespace platform

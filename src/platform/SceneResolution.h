#pragma once
#include <cstddef>

namespace platform {

// How finely the 3D scene is drawn: its scale, the fraction of the window's pixels per side (the UI
// is always drawn at the window's full resolution, so its text stays sharp). A screen denser than
// kMostPixelsPerUnit pixels per window unit (a phone's 3x) draws the scene at that density at most;
// a slow device's over-budget frames step the scale down, towards half the pixels of that top, and
// calm frames step it back up.
//
// Frames are judged in windows of kWindowFrames drawn frames by their median, so one slow frame (a
// level loading) moves nothing. A window over kOverBudget budgets steps down one level; a run of
// calm windows (each within kCalmBudget budgets) steps up one level. The run asked for doubles,
// up to kLongestCalmRun, each time a step up is undone by the very next window, so a device that
// just cannot hold the higher level stops trying it every second.
class SceneResolution {
public:
    static constexpr float kMostPixelsPerUnit = 2;
    static constexpr size_t kWindowFrames = 15;
    static constexpr double kOverBudget = 1.25;
    static constexpr double kCalmBudget = 1.1;
    static constexpr int kFirstCalmRun = 4;
    static constexpr int kLongestCalmRun = 32;
    // The levels' pixel counts as fractions of the top: the last is the floor.
    static constexpr float kPixelShares[] = {1.0f, 0.8f, 0.65f, 0.5f};

    // The window's pixels per window unit (1 on most desktops, 2 or 3 on phones).
    void SetPixelDensity(float pixelsPerUnit);
    // A drawn frame took seconds, where budgetSeconds is what a frame may take at the game's frame rate.
    void AddFrame(double seconds, double budgetSeconds);
    float scale() const;
    // The step reached: 0 is the top.
    size_t level() const { return level_; }

private:
    void Judge(double median, double budget);

    float top_ = 1;
    size_t level_ = 0;
    double frames_[kWindowFrames] = {};
    size_t frameCount_ = 0;
    int calmWindows_ = 0;
    int calmRunNeeded_ = kFirstCalmRun;
    bool justSteppedUp_ = false;
};

}  // namespace platform

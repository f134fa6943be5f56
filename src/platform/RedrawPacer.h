#pragma once
#include <limits>

namespace platform {

// What changed on screen since the last frame drawn: anything that is not paced, or only objects
// that are (small slow motions, each asking for its own redraw rate; the fastest one's).
struct FrameChange {
    bool unpaced = false;
    bool paced = false;
    float pacedRate = 0;  // redraws a second
};

// When a frame is drawn: at once when anything unpaced changed; when only paced objects moved,
// once a redraw interval of theirs has passed since the last frame drawn; otherwise not at all.
// A bobbing hint then costs a few frames a second instead of every one. Times are seconds on any
// steady clock. Off (a deterministic frame sequence), every change is drawn at once.
class RedrawPacer {
public:
    explicit RedrawPacer(bool on = true) : on_(on) {}

    // Whether to draw the frame at `now`; a frame it says to draw counts as drawn.
    bool ShouldDraw(const FrameChange& change, double now);
    // Seconds from `now` until a held-back paced change is due; infinity when none is held back.
    double SecondsUntilDue(double now) const;

private:
    bool on_;
    bool held_ = false;  // a paced change waits for its interval
    double lastDrawn_ = -std::numeric_limits<double>::infinity();
    double interval_ = 0;
};

}  // namespace platform

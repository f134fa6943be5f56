/*
 * Decides frame by frame whether to draw; ShouldDraw leaves behind the state from which
 * SecondsUntilDue works out the wait.
 */
#include "platform/RedrawPacer.h"

#include <algorithm>

#include "engine/Time.h"

namespace platform {

bool RedrawPacer::ShouldDraw(const FrameChange& change, double now) {
    const bool pacedOnly = on_ && !change.unpaced && change.paced && change.pacedRate > 0;
    bool draw = change.unpaced || change.paced;
    if (pacedOnly) {
        interval_ = 1.0 / change.pacedRate;
        draw = engine::DurationReached(now - lastDrawn_, interval_);
    }
    held_ = pacedOnly && !draw;
    if (draw) lastDrawn_ = now;
    return draw;
}

double RedrawPacer::SecondsUntilDue(double now) const {
    if (!held_) return std::numeric_limits<double>::infinity();
    // Drawn at 5.0 with a rate of 10, asked at 5.04: 0.06 remains. Overdue gives 0.
    return std::max(0.0, lastDrawn_ + interval_ - now);
}

}  // namespace platform

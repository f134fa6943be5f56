#pragma once
#include <algorithm>

#include "engine/Math.h"

namespace platform {

// A box on screen in normalised device coordinates: min x, min y, max x, max y. The empty box holds
// no point and overlaps nothing.
inline constexpr engine::Vec4 kEmptyScreenBox{1e30f, 1e30f, -1e30f, -1e30f};

// Grows box to hold where a clip-space point lands on screen; false for a point behind the eye.
inline bool AddToScreenBox(const engine::Vec4& clip, engine::Vec4& box) {
    if (clip.w <= 1e-6f) return false;
    const engine::Vec2 at = engine::Vec2(clip) / clip.w;
    box = {std::min(box.x, at.x), std::min(box.y, at.y), std::max(box.z, at.x), std::max(box.w, at.y)};
    return true;
}

// Touching boxes count as overlapping.
inline bool Overlap(const engine::Vec4& a, const engine::Vec4& b) {
    return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w;
}

}  // namespace platform

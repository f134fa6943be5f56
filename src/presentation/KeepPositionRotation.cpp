#include "presentation/KeepPositionRotation.h"

#include <cstring>

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace {
bool SameBits(const engine::Vec3& a, const engine::Vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

void KeepPositionRotation::Start() {
    // What it keeps in place (a figure's symbol) is only ever seen.
    if (!engine::engine().drawn()) LeaveFrameCalls();
}

void KeepPositionRotation::Update() {
    // A top-level object keeps its offset from the world origin.
    const engine::Transform* parent = transform().parent();
    if (!parent) {
        transform().SetPosition(engine::Vec3{0, 0, 0} + offsetPosition);
        return;
    }
    // Most figures stand still: the same parent placement and offset give the same place again.
    const uint64_t stamp = parent->worldStamp();
    if (stamp == parentStamp_ && SameBits(offsetPosition, placedFor_) && SameBits(transform().localPosition(), placedLocal_))
        return;
    transform().SetPosition(parent->position() + offsetPosition);
    parentStamp_ = stamp;
    placedFor_ = offsetPosition;
    placedLocal_ = transform().localPosition();
}

#include "presentation/KeepPositionRotation.h"

#include "engine/Transform.h"

void KeepPositionRotation::Update() {
    // A top-level object keeps its offset from the world origin.
    const engine::Transform* parent = transform().parent();
    const engine::Vec3 origin = parent ? parent->position() : engine::Vec3{0, 0, 0};
    transform().SetPosition(origin + offsetPosition);
}

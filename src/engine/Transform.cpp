/*
 * Works out world placement lazily: World combines the parent's placement with the local values
 * and keeps the result, and the world getters and point conversions read it. World setters convert
 * their value into the parent's space and store it as a local one through Assign, whose call to
 * Changed makes this object and those below it work theirs out again at the next read.
 */
#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace engine {

namespace {
// Engines on different threads each have their own transforms.
thread_local uint64_t lastWorldStamp = 0;
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* p = parent();
    Assign(localPosition_, p ? p->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const { return World().rotation; }

void Transform::SetRotation(const Quat& world) {
    const Transform* p = parent();
    // Normalized so that rounding in the product does not build up into a rotation that also
    // scales.
    Assign(localRotation_, p ? glm::normalize(glm::inverse(p->rotation()) * world) : world);
}

Vec3 Transform::lossyScale() const { return World().scale; }

Transform::WorldPlacement Transform::World() const {
    if (worldKnown_) return world_;
    const Transform* p = parent();
    if (!p) {
        world_ = {localPosition_, localRotation_, localScale_};
    } else {
        const WorldPlacement up = p->World();
        // Scale, then rotation, then offset: under an unrotated parent at x = 10 with scale 2, a
        // local x of 1 lands at 12.
        world_ = {up.position + up.rotation * (up.scale * localPosition_), up.rotation * localRotation_,
                  up.scale * localScale_};
    }
    worldKnown_ = true;
    worldStamp_ = ++lastWorldStamp;
    return world_;
}

void Transform::Changed() {
    if (!worldKnown_) return;
    worldKnown_ = false;
    for (size_t i = 0; i < owner_.childCount(); ++i) owner_.child(i).transform().Changed();
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    const WorldPlacement world = World();
    return world.position + world.rotation * (world.scale * local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const {
    const WorldPlacement world = World();
    const Vec3 unrotated = glm::inverse(world.rotation) * (worldPoint - world.position);
    // A flattened axis has no inverse; it gives 0 here instead of dividing by zero.
    return {world.scale.x != 0 ? unrotated.x / world.scale.x : 0, world.scale.y != 0 ? unrotated.y / world.scale.y : 0,
            world.scale.z != 0 ? unrotated.z / world.scale.z : 0};
}

Mat4 Transform::localToWorldMatrix() const {
    const WorldPlacement world = World();
    return glm::translate(Mat4(1), world.position) * glm::mat4_cast(world.rotation) * glm::scale(Mat4(1), world.scale);
}

}  // namespace engine

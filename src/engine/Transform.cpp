#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace engine {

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
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quat& world) {
    const Transform* p = parent();
    localRotation_ = p ? glm::normalize(glm::inverse(p->rotation()) * world) : world;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Vec3 scale = lossyScale();
    const Vec3 unrotated = glm::inverse(rotation()) * (world - position());
    return {scale.x != 0 ? unrotated.x / scale.x : 0, scale.y != 0 ? unrotated.y / scale.y : 0,
            scale.z != 0 ? unrotated.z / scale.z : 0};
}

Mat4 Transform::localToWorldMatrix() const {
    return glm::translate(Mat4(1), position()) * glm::mat4_cast(rotation()) * glm::scale(Mat4(1), lossyScale());
}

}  // namespace engine

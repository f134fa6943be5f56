#pragma once
#include <cstdint>
#include <cstring>

#include "engine/Math.h"

namespace engine {

class GameObject;

// Placement of one scene object relative to its parent. World values are derived from the parent
// chain and kept until this object or one above it changes placement or parent; a figure's many
// parts then do not walk up the chain again at every read.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        Assign(localPosition_, p);
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) {
        Assign(localRotation_, q);
    }
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(EulerToQuat(e)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        Assign(localScale_, s);
    }

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(EulerToQuat(e)); }
    // World scale as the product of the chain's scales (no skew).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    // Turns about the object's own axes.
    void Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees)); }
    Mat4 localToWorldMatrix() const;
    // Takes a new value, never seen before on this thread, each time the world placement is worked
    // out again after a change here or above: an unchanged stamp means an unchanged placement.
    uint64_t worldStamp() const {
        World();
        return worldStamp_;
    }

private:
    friend class GameObject;  // tells of a new parent
    struct WorldPlacement {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // Position, rotation and scale in the world, in one walk up the chain: the same sums, in the
    // same order, as asking for each of them up the chain again at every level.
    WorldPlacement World() const;
    // Forgets the kept world placement here and below. Below a forgotten one every placement is
    // forgotten already (working one out works out its parent's first), so the walk stops there.
    void Changed();
    // Takes a new local value; the same bits again keep the world placement and its stamp, so
    // whatever follows this transform (and its children) sees no change.
    template <class T>
    void Assign(T& local, const T& value) {
        if (std::memcmp(&local, &value, sizeof value) == 0) return;
        local = value;
        Changed();
    }

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable WorldPlacement world_{};
    mutable bool worldKnown_ = false;
    mutable uint64_t worldStamp_ = 0;
};

}  // namespace engine

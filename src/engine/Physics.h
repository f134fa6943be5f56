#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

// A set of layers (0-31), one bit per layer.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask Bit(int layer) {
        return {layer >= 0 && layer < 32 ? uint32_t{1} << layer : uint32_t{0}};
    }
    static constexpr LayerMask Everything() { return {~uint32_t{0}}; }
    constexpr bool Contains(int layer) const { return (bits & Bit(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    bool operator==(const LayerMask&) const = default;
};

struct Ray;

// A solid in its object's own space, filling the box of `size` around `center` the way a mesh of the
// same shape and size fills it: turned, scaled and moved with the object. A disabled collider is not hit.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    bool enabled = true;

    // Distance along the unit direction at which the ray enters the solid (0 when it starts inside);
    // objectToWorld is its object's localToWorldMatrix, shared by the object's colliders.
    std::optional<float> EntryDistance(const Mat4& objectToWorld, const Vec3& origin, const Vec3& unitDirection) const;

    // Every collider alive, in creation order: ray casts test these instead of walking the scene.
    static const std::vector<Collider*>& all();

protected:
    // The same in the solid's unit space, where its box is [-1, 1] on every axis; the ray's
    // parameter is that of the world ray.
    virtual std::optional<float> UnitEntry(const Vec3& origin, const Vec3& direction) const = 0;
};

class BoxCollider final : public Collider {
protected:
    std::optional<float> UnitEntry(const Vec3& origin, const Vec3& direction) const override;
};

// The ellipsoid inscribed in its box: a sphere mesh's shape at any scale.
class SphereCollider final : public Collider {
protected:
    std::optional<float> UnitEntry(const Vec3& origin, const Vec3& direction) const override;
};

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // any length; casts normalise it
};

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 point{0, 0, 0};
    float distance = 0;  // world units along the normalised ray
};

// Ray casts against the colliders of the current engine's scene.
class Physics {
public:
    // The nearest collider hit within maxDistance, among enabled colliders on objects active in the
    // hierarchy whose layer is in layerMask; on equal distances the first created. A ray that
    // starts inside a solid hits it at its origin, distance 0. A zero direction hits nothing.
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit);
};

}  // namespace engine

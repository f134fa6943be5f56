#pragma once
#include <vector>
#include <cstdint>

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

// A box in its object's own space: turned, scaled and moved with the object.
class BoxCollider : public Component {
public:
    BoxCollider();
    ~BoxCollider() override;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    // Every collider alive, in creation order: ray casts test these instead of walking the scene.
    static const std::vector<BoxCollider*>& all();
};

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // any length; casts normalise it
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 point{0, 0, 0};
    float distance = 0;  // world units along the normalised ray
};

// Ray casts against the box colliders of the current engine's scene.
class Physics {
public:
    // The nearest box hit within maxDistance, among colliders on objects active in the hierarchy
    // whose layer is in layerMask; on equal distances the first created. A ray that
    // starts inside a box hits it at its origin, distance 0. A zero direction hits nothing.
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit);
};

}  // namespace engine

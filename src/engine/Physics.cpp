#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Engine.h"

namespace engine {
namespace {

// Distance along the unit direction at which the ray enters the box (0 when it starts inside), by
// the slab method over the box's three world axes.
std::optional<float> EntryDistance(const BoxCollider& box, const Vec3& origin, const Vec3& direction) {
    const Transform& transform = box.transform();
    const Vec3 centre = transform.TransformPoint(box.center);
    const Quat rotation = transform.rotation();
    const Vec3 halfExtents = glm::abs(transform.lossyScale() * box.size) * 0.5f;
    const Vec3 toCentre = centre - origin;
    float entry = 0;
    float exit = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 unit{0, 0, 0};
        unit[axis] = 1;
        const Vec3 worldAxis = rotation * unit;
        const float offset = glm::dot(worldAxis, toCentre);  // centre's distance from the origin along the axis
        const float speed = glm::dot(worldAxis, direction);
        const float half = halfExtents[axis];
        if (std::abs(speed) < 1e-9f) {
            if (std::abs(offset) > half) return std::nullopt;  // parallel to this slab and outside it
            continue;
        }
        float slabEntry = (offset - half) / speed;
        float slabExit = (offset + half) / speed;
        if (slabEntry > slabExit) std::swap(slabEntry, slabExit);
        entry = std::max(entry, slabEntry);
        exit = std::min(exit, slabExit);
        if (entry > exit) return std::nullopt;
    }
    return entry;
}

std::vector<BoxCollider*>& colliders() {
    static std::vector<BoxCollider*> instance;
    return instance;
}

}  // namespace

BoxCollider::BoxCollider() { colliders().push_back(this); }

BoxCollider::~BoxCollider() { std::erase(colliders(), this); }

const std::vector<BoxCollider*>& BoxCollider::all() { return colliders(); }

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit) {
    const float length = glm::length(ray.direction);
    if (!(length > 0)) return false;
    const Vec3 direction = ray.direction / length;
    bool found = false;
    for (BoxCollider* box : BoxCollider::all()) {
        GameObject& object = box->gameObject();
        if (!layerMask.Contains(object.layer()) || !object.activeInHierarchy()) continue;
        const std::optional<float> distance = EntryDistance(*box, ray.origin, direction);
        if (!distance || *distance > maxDistance || (found && *distance >= hit.distance)) continue;
        hit = RaycastHit{box, &object, ray.origin + direction * *distance, *distance};
        found = true;
    }
    return found;
}

}  // namespace engine

#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/Engine.h"

namespace engine {
namespace {

std::vector<Collider*>& colliders() {
    thread_local std::vector<Collider*> instance;  // the colliders of the thread's engine
    return instance;
}

}  // namespace

Collider::Collider() { colliders().push_back(this); }

Collider::~Collider() { std::erase(colliders(), this); }

const std::vector<Collider*>& Collider::all() { return colliders(); }

std::optional<float> Collider::EntryDistance(const Mat4& objectToWorld, const Vec3& origin, const Vec3& unitDirection) const {
    const Mat4 unitToWorld = glm::scale(glm::translate(objectToWorld, center), size * 0.5f);
    // Most rays pass far from most colliders: a sphere around the box's corners rules them out
    // before the inverse is worth its cost.
    const Vec3 toCentre = Vec3(unitToWorld[3]) - origin;
    const float reach2 = glm::dot(Vec3(unitToWorld[0]), Vec3(unitToWorld[0])) +
                         glm::dot(Vec3(unitToWorld[1]), Vec3(unitToWorld[1])) + glm::dot(Vec3(unitToWorld[2]), Vec3(unitToWorld[2]));
    const float along = glm::dot(toCentre, unitDirection);
    if (glm::dot(toCentre, toCentre) - along * along > reach2) return std::nullopt;
    if (std::abs(glm::determinant(glm::mat3(unitToWorld))) < 1e-18f) return std::nullopt;  // flat: nothing to hit
    const Mat4 worldToUnit = glm::inverse(unitToWorld);
    return UnitEntry(Vec3(worldToUnit * Vec4(origin, 1)), Vec3(worldToUnit * Vec4(unitDirection, 0)));
}

// The slab method over the three axes.
std::optional<float> BoxCollider::UnitEntry(const Vec3& origin, const Vec3& direction) const {
    float entry = 0;
    float exit = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-9f) {
            if (std::abs(origin[axis]) > 1) return std::nullopt;  // parallel to this slab and outside it
            continue;
        }
        float slabEntry = (-1 - origin[axis]) / direction[axis];
        float slabExit = (1 - origin[axis]) / direction[axis];
        if (slabEntry > slabExit) std::swap(slabEntry, slabExit);
        entry = std::max(entry, slabEntry);
        exit = std::min(exit, slabExit);
        if (entry > exit) return std::nullopt;
    }
    return entry;
}

// The smaller root of |origin + t direction|^2 = 1, or 0 from inside.
std::optional<float> SphereCollider::UnitEntry(const Vec3& origin, const Vec3& direction) const {
    const float a = glm::dot(direction, direction);
    const float b = glm::dot(origin, direction);
    const float c = glm::dot(origin, origin) - 1;
    if (c <= 0) return 0.0f;
    const float discriminant = b * b - a * c;
    if (discriminant < 0 || b >= 0) return std::nullopt;  // passes by, or points away
    return (-b - std::sqrt(discriminant)) / a;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit) {
    const float length = glm::length(ray.direction);
    if (!(length > 0)) return false;
    const Vec3 direction = ray.direction / length;
    bool found = false;
    // A cell's colliders share its object, and a world matrix is a walk up the hierarchy: it is
    // worked out once for a run of colliders on one object.
    const GameObject* matrixOf = nullptr;
    Mat4 objectToWorld{1};
    for (Collider* collider : Collider::all()) {
        GameObject& object = collider->gameObject();
        if (!collider->enabled || !layerMask.Contains(object.layer()) || !object.activeInHierarchy()) continue;
        if (matrixOf != &object) {
            objectToWorld = object.transform().localToWorldMatrix();
            matrixOf = &object;
        }
        const std::optional<float> distance = collider->EntryDistance(objectToWorld, ray.origin, direction);
        if (!distance || *distance > maxDistance || (found && *distance >= hit.distance)) continue;
        hit = RaycastHit{collider, &object, ray.origin + direction * *distance, *distance};
        found = true;
    }
    return found;
}

}  // namespace engine

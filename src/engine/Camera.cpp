/*
 * Finds the main camera and converts between screen pixels, world rays and world points. Both
 * conversions use the same half-angle tangent, widened by the aspect ratio for x, so
 * WorldToScreenPoint undoes ScreenPointToRay for points ahead. The screen size is read from the
 * engine on every call, so a resize takes effect at once.
 */
#include "engine/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"

namespace engine {

Camera* Camera::main() {
    Scene& current = scene();
    for (size_t i = 0; i < current.rootCount(); ++i) {
        Camera* found = nullptr;
        // Asked every frame (the renderer, the pointer's floor ray): walks without making a list.
        current.root(i).VisitHierarchy(false, [&](const GameObject& go) {
            go.ForEachComponent<Camera>([&](Camera& camera) {
                // The callback cannot stop the loop over an object's components, so the test on
                // found keeps the first match.
                if (!found && camera.isMain) found = &camera;
            });
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
int Camera::pixelWidth() const { return engine().screenWidth(); }
int Camera::pixelHeight() const { return engine().screenHeight(); }

float Camera::TanHalfFieldOfView() const { return std::tan(glm::radians(fieldOfView) * 0.5f); }

Ray Camera::ScreenPointToRay(Vec2 pixels) const {
    const float tanHalf = TanHalfFieldOfView();
    // Maps 0 to width onto -1 to 1: on a screen 1080 wide, x = 810 gives 2 * 810 / 1080 - 1 = 0.5.
    const float ndcX = 2 * pixels.x / static_cast<float>(pixelWidth()) - 1;
    const float ndcY = 2 * pixels.y / static_cast<float>(pixelHeight()) - 1;
    const Vec3 local{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1};
    return Ray{transform().position(), glm::normalize(transform().rotation() * local)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float tanHalf = TanHalfFieldOfView();
    // Dividing by depth makes far points crowd to the centre. Behind the camera the sign flips and
    // mirrors the point, so callers must check the returned z before using x and y.
    const float ndcX = local.x / (local.z * tanHalf * aspect());
    const float ndcY = local.y / (local.z * tanHalf);
    return {(ndcX + 1) * 0.5f * static_cast<float>(pixelWidth()), (ndcY + 1) * 0.5f * static_cast<float>(pixelHeight()),
            local.z};
}

Mat4 Camera::viewMatrix() const {
    // The translation applies first, then the inverse rotation; the transform's scale plays no
    // part.
    return glm::mat4_cast(glm::inverse(transform().rotation())) * glm::translate(Mat4(1), -transform().position());
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

}  // namespace engine

#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Physics.h"

namespace engine {

// A perspective view looking along its object's +z, filling the whole screen of the current engine.
// Screen points are pixels from the bottom-left corner.
class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool isMain = false;  // Camera::main() picks among the cameras marked so

    // The first active camera marked main, in hierarchy order, or nullptr.
    static Camera* main();

    float aspect() const;  // screen width / height
    int pixelWidth() const;
    int pixelHeight() const;

    // The ray from the camera's position through a screen point.
    Ray ScreenPointToRay(Vec2 pixels) const;
    // x, y in pixels; z the depth along the camera's forward in world units (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;

    Mat4 viewMatrix() const;        // world to camera space (left-handed, +z ahead)
    Mat4 projectionMatrix() const;  // camera space to clip space, depth -1 at near, +1 at far

private:
    float TanHalfFieldOfView() const;
};

}  // namespace engine

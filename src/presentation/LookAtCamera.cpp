/*
 * Copies the main camera's x angle each frame and zeroes the other two.
 */
#include "presentation/LookAtCamera.h"

#include "engine/Camera.h"
#include "engine/Transform.h"

void LookAtCamera::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    transform().SetEulerAngles({camera->transform().eulerAngles().x, 0, 0});
}

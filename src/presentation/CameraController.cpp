#include "presentation/CameraController.h"

#include "engine/GameObject.h"
#include "engine/Guard.h"

namespace {

// Screens at least this wide for their height (width / height) get the row's fit; the first row
// that matches wins, and narrower screens than every row keep the camera as the scene set it.
struct AspectFit {
    double minAspect;
    float fieldOfView;  // vertical, degrees
    float topShift;     // layout units added to each top element's anchored y
};
constexpr AspectFit kFits[] = {
    {0.74, 60, 0},     // tablets
    {0.56, 60, 0},     // 9:16 phones
    {0.45, 60, -150},  // tall phones: the top elements move clear of the notch
};

}  // namespace

void CameraController::OnCreate() { cameraMain = gameObject().GetComponent<engine::Camera>(); }

void CameraController::Start() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::LogFault(*this, "the scene has no main camera; the screen is not fitted");
        return;
    }
    // The aspect is single precision; compared in double, 9:20 (0.45f) falls just below 0.45.
    const double aspect = camera->aspect();
    for (const AspectFit& fit : kFits) {
        if (aspect < fit.minAspect) continue;
        camera->fieldOfView = fit.fieldOfView;
        for (size_t i = 0; i < topUI.size(); ++i) {
            if (topUI[i]) {
                topUI[i]->anchoredPosition.y += fit.topShift;
            } else {
                engine::LogFault(*this, "an entry of topUI is empty; it is skipped", "topUI[" + std::to_string(i) + "]");
            }
        }
        return;
    }
}

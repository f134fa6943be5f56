#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

// Fits the main camera and the top UI elements to the screen's shape once, on the first frame.
class CameraController : public engine::Behaviour {
public:
    // References
    std::vector<engine::Ref<engine::RectTransform>> topUI;
    engine::Ref<engine::Camera> cameraMain;  // the camera on this object, found at creation

protected:
    void OnCreate() override;
    void Start() override;
};

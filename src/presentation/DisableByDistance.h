#pragma once
#include "engine/Math.h"
#include "presentation/DisableSystem.h"

enum class AnchorType {
    MyStartPosition = 0,  // where the object stood when it was activated
    Camera = 1,           // the scene's main camera object
    Player = 2,           // the scene's player object
};

// Switches its object off once it is DistanceDisable or farther from its anchor.
class DisableByDistance : public DisableSystem {
public:
    float DistanceDisable = 1;  // world units
    AnchorType anchorType = AnchorType::MyStartPosition;
    engine::Vec3 AnchorPoint{0, 0, 0};  // status: the anchor's position

protected:
    void OnEnable() override;
    void Update() override;
};

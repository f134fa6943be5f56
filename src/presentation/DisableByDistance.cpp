/*
 * Measures the distance to an anchor each frame; a start-position anchor is taken at activation,
 * the others are read again every frame.
 */
#include "presentation/DisableByDistance.h"

#include "common/ReferenceManager.h"

void DisableByDistance::OnEnable() {
    if (anchorType == AnchorType::MyStartPosition) AnchorPoint = transform().position();
}

void DisableByDistance::Update() {
    if (anchorType != AnchorType::MyStartPosition) {
        const ReferenceManager& references = ReferenceManager::Instance();
        const auto& anchor = anchorType == AnchorType::Camera ? references.cameraMain : references.player;
        // While the reference is empty, the last anchor position stays in use.
        if (anchor) AnchorPoint = anchor->transform().position();
    }
    if (glm::distance(transform().position(), AnchorPoint) >= DistanceDisable) DisableObject(gameObject());
}

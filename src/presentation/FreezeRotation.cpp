/*
 * Records the world angles at creation and writes them back every frame.
 */
#include "presentation/FreezeRotation.h"

#include "engine/Transform.h"

void FreezeRotation::OnCreate() { eulerAngle = transform().eulerAngles(); }

void FreezeRotation::Update() { transform().SetEulerAngles(eulerAngle); }

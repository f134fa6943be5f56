#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Render.h"

// Drives a customer's two animation parameters and mirrors them for the game to read.
class CustomerAnimator : public engine::Behaviour {
public:
    float isHolding = 0;    // 1 once the customer holds an item; mirrors "IsHolding"
    bool isMoving = false;  // true while the customer walks; mirrors "IsMoving"
    engine::Ref<engine::Animator> animator;  // on this object or below, found at creation

    void SetMove(bool isMove);
    void SetHold(bool isHold);

protected:
    void OnCreate() override;
};

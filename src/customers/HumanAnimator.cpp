/*
 * Each setter stores the new state in its field before touching the animator, so both fields stay
 * right even when none was found.
 */
#include "customers/HumanAnimator.h"

#include "engine/GameObject.h"

void HumanAnimator::OnCreate() { animator = gameObject().GetComponentInChildren<engine::Animator>(); }

void HumanAnimator::SetMove(bool _isMove) {
    isMoving = _isMove;
    if (animator) animator->SetBool("IsMoving", _isMove);
}

void HumanAnimator::SetHold(bool _isHold) {
    isHolding = _isHold ? 1.0f : 0.0f;
    if (animator) animator->SetFloat("IsHolding", isHolding);
}

/*
 * Each setter stores the state before passing it to the animator, so the mirrored fields stay
 * current even when no animator was found.
 */
#include "customers/CustomerAnimator.h"

#include "engine/GameObject.h"

void CustomerAnimator::OnCreate() { animator = gameObject().GetComponentInChildren<engine::Animator>(); }

void CustomerAnimator::SetMove(bool isMove) {
    isMoving = isMove;
    if (animator) animator->SetBool("IsMoving", isMove);
}

void CustomerAnimator::SetHold(bool isHold) {
    isHolding = isHold ? 1.0f : 0.0f;
    if (animator) animator->SetFloat("IsHolding", isHolding);
}

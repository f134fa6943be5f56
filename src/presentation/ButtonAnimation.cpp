/*
 * Subscribes the pop-in to the button's click once, at creation.
 */
#include "presentation/ButtonAnimation.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "presentation/PopInScale.h"

void ButtonAnimation::OnCreate() {
    // An object without a Button gets no subscription.
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Subscribe<&ButtonAnimation::Scale>(this);
}

void ButtonAnimation::Scale() { PlayPopInScale(gameObject()); }

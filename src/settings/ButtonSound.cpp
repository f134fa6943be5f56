/*
 * Ties the click of the button on its own object to the press effect; without a button nothing is
 * subscribed.
 */
#include "settings/ButtonSound.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "settings/AudioManager.h"

void ButtonSound::OnCreate() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.Subscribe<&ButtonSound::Click>(this);
}

void ButtonSound::Click() { AudioManager::Play(SoundEffect::ButtonPress); }

#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// Opens and closes a panel from a button (the settings gear).
class PanelToggle : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    void Toggle() {
        if (panel) panel->SetActive(!panel->activeSelf());
    }
};

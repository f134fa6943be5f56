#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"

// Shows or hides a scene-set object; one the scene left unset is skipped.
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

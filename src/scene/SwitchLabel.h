#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Ui.h"

// Writes ON or OFF on a settings switch, by the image its manager gave the switch.
class SwitchLabel : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    engine::Sprite onSprite;
    engine::Ref<engine::Text> label;

protected:
    void LateUpdate() override {
        if (image && label) label->text = image->sprite == onSprite ? "ON" : "OFF";
    }
};

#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Ui.h"

class LevelAttempts;

// The play screen's Undo button: takes back the attempt's last tap that released a customer (the
// level controller replays the rest, found as LevelAttempts). It is greyed out and takes no press
// while there is nothing to take back. Each use is an analytics event of its own.
class UndoButton : public engine::Behaviour {
public:
    // References, set by the scene.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Color usableColor;
    engine::Color unusableColor;

    void Undo();

protected:
    void Update() override;

private:
    LevelAttempts* Attempts();
    engine::Ref<engine::Behaviour> attempts_;  // the behaviour that answers as LevelAttempts
};

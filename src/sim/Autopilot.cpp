#include "sim/Autopilot.h"

#include "engine/Engine.h"
#include "level/MealtideGame.h"
#include "shell/UIManager.h"
#include "sim/AutoPlayer.h"

namespace {

class AutopilotDriver : public engine::Behaviour {
protected:
    void Update() override {
        engine::Input& input = engine::engine().input();
        if (pressed_) {
            input.ReleasePointer();
            pressed_ = false;
            return;
        }
        if (engine::time().time() < nextTap_) return;
        nextTap_ = engine::time().time() + 0.25;
        if (engine::GameObject* button = AutoPlayer::OutcomeButton(UIManager::Instance())) {
            input.PressPointer(AutoPlayer::CentreOf(*button));
            pressed_ = true;
            return;
        }
        MealtideGame& game = MealtideGame::Instance();
        if (const auto tap = AutoPlayer::ChooseTap(game)) {
            input.PressPointer(AutoPlayer::ScreenPointOf(game, *tap));
            pressed_ = true;
        }
    }

private:
    double nextTap_ = 0;
    bool pressed_ = false;
};

}  // namespace

void Autopilot::AddTo(engine::Scene& scene) { scene.CreateObject("Autopilot").AddComponent<AutopilotDriver>(); }

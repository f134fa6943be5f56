#include "sim/Autopilot.h"

#include "board/Board.h"
#include "board/Cell.h"
#include "engine/Engine.h"
#include "play/LevelController.h"
#include "screens/ScreenSwitcher.h"
#include "sim/AutoPlayer.h"
#include "solver/PlanFollower.h"

namespace {

// The window keeps its frames: the bot searches sixteen settled states per frame (about 1.6 ms), and
// gives up on a level after this many.
constexpr size_t kStatesPerFrame = 16;
constexpr size_t kSearchStates = 20000;

class AutopilotDriver : public engine::Behaviour {
protected:
    void Update() override {
        engine::Input& input = engine::engine().input();
        if (pressed_) {
            input.ReleasePointer();
            pressed_ = false;
            return;
        }
        LevelController& game = LevelController::Instance();
        // The attempt starts for the bot when the loading cover lifts, as for a player: a reading
        // of the board under the cover does not match the start its stored plan was made from. It
        // only makes its check of the plan ready there.
        if (ScreenSwitcher::Instance().isLoading) {
            bot_.Prepare(game);
            return;
        }
        bot_.WatchAttempt(game);
        const PlanFollower::Answer answer = bot_.Advise(game, bot_.NextTapFrame());
        if (answer.advice == PlanFollower::Advice::Tap && !AutoPlayer::OutcomeButton(ScreenSwitcher::Instance())) {
            const engine::Vec3 p = answer.cell->transform().position();
            input.PressPointer(AutoPlayer::ScreenPointOf({p.x, p.z}));
            bot_.Tapped();
            pressed_ = true;
            return;
        }
        if (engine::time().time() < nextTap_) return;
        nextTap_ = engine::time().time() + 0.25;
        if (engine::GameObject* button = AutoPlayer::OutcomeButton(ScreenSwitcher::Instance())) {
            input.PressPointer(AutoPlayer::CentreOf(*button));
            pressed_ = true;
            return;
        }
        // Without a plan (none wins from here, or the search gave up) the bot plays by rule of thumb.
        if (answer.advice == PlanFollower::Advice::Wait) return;
        if (const auto tap = AutoPlayer::ChooseTap(game)) {
            input.PressPointer(AutoPlayer::ScreenPointOf(*tap));
            pressed_ = true;
        }
    }

private:
    PlanFollower bot_{kStatesPerFrame, kSearchStates};
    double nextTap_ = 0;
    bool pressed_ = false;
};

}  // namespace

void Autopilot::AddTo(engine::Scene& scene) { scene.CreateObject("Autopilot").AddComponent<AutopilotDriver>(); }

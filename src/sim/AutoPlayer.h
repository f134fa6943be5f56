#pragma once
#include <optional>

#include "engine/Math.h"

namespace engine {
class GameObject;
}
class LevelController;
class ScreenSwitcher;

// A simple deterministic player, the bot's fallback where the solver has no winning plan: it taps a
// customer that can leave now, preferring one whose colour stands at a column's front and is not
// already awaited by a customer on a waiting spot, then board order.
class AutoPlayer {
public:
    // The board point (x, z) of the cell to tap now, or none when no customer can leave.
    static std::optional<engine::Vec2> ChooseTap(LevelController& game);
    // Where the main camera sees what stands on the board point (x, z), as a player taps it: the
    // middle of a customer's body, or of the plate of an empty cell. Not the customer's feet: a
    // camera looking lower shows the head of the customer in front there. Pixels from the bottom-left.
    static engine::Vec2 ScreenPointOf(engine::Vec2 boardPoint);
    // The button that goes on after an outcome, once it shows: the completion screen's continue
    // button, or the failure screen's try-again button. None while neither shows.
    static engine::GameObject* OutcomeButton(ScreenSwitcher& screens);
    // The centre of a UI element on the screen, where a press hits it.
    static engine::Vec2 CentreOf(const engine::GameObject& element);
};

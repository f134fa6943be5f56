#pragma once

namespace engine {
class Scene;
}

// The bot at the controls of a running game (the window's --autoplay demo): it taps the board
// through the real pointer input, one tap every quarter second of game time, as AutoPlayer chooses,
// and presses continue or try again when a level is over.
class Autopilot {
public:
    static void AddTo(engine::Scene& scene);
};

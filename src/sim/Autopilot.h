#pragma once

namespace engine {
class Scene;
}

// The bot at the controls of a running game (the window's --autoplay demo): it taps the board
// through the real pointer input as the solver's plan says, once the board has settled (by rule of
// thumb, a tap every quarter second, when no plan is at hand), and presses continue or try again
// when a level is over.
class Autopilot {
public:
    static void AddTo(engine::Scene& scene);
};

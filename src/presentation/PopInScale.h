#pragma once

namespace engine {
class GameObject;
}

// The pop-in of bubbles and buttons: from 0.7 back to full size over 0.3 s with a bounce, on real
// time so it plays while the game is paused. Starting it again restarts it from 0.7.
void PlayPopInScale(engine::GameObject& target);

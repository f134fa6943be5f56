#pragma once

namespace engine {

// Easing curves: map a tween's progress in [0, 1] to how far its value has gone (0 at 0, 1 at 1).
enum class Ease { Linear, InOutSine, OutBounce, OutQuad };

float Evaluate(Ease ease, float progress);

}  // namespace engine

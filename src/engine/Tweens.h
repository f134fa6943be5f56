#pragma once

namespace engine {

class Time;

// Runs every tween of the scene (frame step 3).
class Tweens {
public:
    void Advance(const Time& time);
    void Clear();
};

}  // namespace engine

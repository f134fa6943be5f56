#pragma once
#include <cstdint>

namespace engine {

// Deadlines within this margin of the clock count as reached: accumulating 1/60 s steps must not
// push a 0.1 s wait or tween a frame late.
inline constexpr double kTimeEpsilon = 1e-9;

// Whether a wait or tween of duration seconds has run its course after elapsed seconds; the one
// rule of frame tasks, delayed calls, tweens and timers, so that they all end in the same frame.
// Compared at single precision as well: a duration written in float (0.8f is 0.800000012) then
// ends on the frame its decimal value would, 48 frames at 60 fps and not 49.
inline bool DurationReached(double elapsed, double duration) {
    return elapsed + kTimeEpsilon >= duration || static_cast<float>(elapsed) >= static_cast<float>(duration);
}

// Game time moves by the frame's step times the time scale; real time by the step alone.
// Accumulated in double so that long runs stay exact enough for frame-by-frame comparisons.
class Time {
public:
    double time() const { return time_; }
    double realtimeSinceStartup() const { return realtime_; }
    float deltaTime() const { return static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    uint64_t frameCount() const { return frame_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Step 1 of every frame.
    void Advance(double realStep) {
        ++frame_;
        unscaledDelta_ = realStep;
        delta_ = realStep * timeScale_;
        realtime_ += realStep;
        time_ += delta_;
    }

private:
    double time_ = 0;
    double realtime_ = 0;
    double delta_ = 0;
    double unscaledDelta_ = 0;
    uint64_t frame_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = -1;  // -1: as fast as the platform presents
};

}  // namespace engine

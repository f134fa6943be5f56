#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SettingsStore.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/UiSystem.h"

namespace engine {

// Pixels along each edge of the screen that a notch, rounded corners or a home bar may hide.
struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

struct EngineOptions {
    double fixedStep = 1.0 / 60.0;         // headless step; the window passes measured frame times
    std::optional<uint64_t> seed{};        // none: seeded from the system
    std::unique_ptr<SettingsStore> settings{};  // none: a fresh in-memory store
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Whether anything shows the scene. Headless runs (the simulator) are not drawn: behaviours
    // that only change how things look may then leave their work undone.
    bool drawn = true;
    ScreenInsets safeAreaInsets{};
};

// The runtime: owns time, input, the scheduler, tweens, stored settings, the sound mixer, the
// vibration motor and the loaded scene, and runs the frame in its fixed order:
//   1 time advances, input snapshot   2 first-frame calls, then per-frame calls
//   3 tweens                          4 due frame tasks and delayed calls
//   5 after-frame calls               6 deferred destroys (and a requested scene load)
// The UI handles the pointer (hover, button presses and clicks) in step 1, right after the snapshot.
// Exactly one engine is current at a time on a thread; the game reaches it through Engine::Current().
// Everything a run keeps outside its engine (the objects' slots, the random generator, the
// colliders, the managers' slots) is kept per thread too, so threads can run engines side by side
// and each run is the one it would be alone; the log is shared.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Time& time() { return time_; }
    Input& input() { return input_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    UiSystem& ui() { return ui_; }
    Scene& scene() { return *scene_; }
    SettingsStore& settings() { return *settings_; }
    SoundMixer& sound() { return sound_; }
    Haptics& haptics() { return haptics_; }
    double fixedStep() const { return fixedStep_; }
    bool drawn() const { return drawn_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    // The UI keeps clear of these edges (see SafeArea); the scene may be drawn under them.
    const ScreenInsets& safeAreaInsets() const { return safeAreaInsets_; }
    void SetSafeAreaInsets(const ScreenInsets& insets) { safeAreaInsets_ = insets; }

    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(int index, SceneBuilder builder);
    // Destroys every object (their tasks and tweens with them) and builds the scene anew: at the
    // end of the current frame, or at once when called between frames.
    void LoadScene(int index);

    void Step();                   // one frame of the fixed step
    void StepSeconds(double seconds);  // fixed-step frames until that much real time has passed
    // A window's frame of realSeconds: as many fixed steps as the time owed comes to (none when a
    // display outpaces the step; the rest is owed to the next frame). So a player's taps, each
    // taken by the next step, replay exactly at the fixed step. A stall (a debugger stop, a dragged
    // window) is owed kLongestCatchUp at most, so that timers do not leap. Returns the steps run.
    int Advance(double realSeconds);
    static constexpr double kLongestCatchUp = 1.0 / 3.0;
    // The next `steps` steps are due at once, whatever the clock says: Advance runs them in the
    // frame it is in (or the next one), undrawn, as the game replays an attempt up to where the
    // player was. Each step run, by Advance or Step, counts towards them.
    void RunAhead(uint64_t steps) { stepsAhead_ += steps; }
    // Whether the step running is one asked for by RunAhead; how many of those are still to run.
    bool runningAhead() const { return stepAhead_; }
    uint64_t stepsAhead() const { return stepsAhead_; }
    bool inFrame() const { return inFrame_; }
    // Real seconds until a frame task or delayed call is due, or 0 while a tween moves an active
    // object (infinity: nothing waits on a clock). Behaviours' per-frame calls are not counted: a
    // window that sleeps this long still steps now and then for them.
    double SecondsUntilScheduledWork() const;

private:
    void DoLoadScene(int index);
    void Step(double realSeconds);

    double fixedStep_;
    bool drawn_;
    double owed_ = 0;  // real seconds a window's frames have brought that no step has taken yet
    uint64_t stepsAhead_ = 0;  // steps asked for by RunAhead that have not run yet
    bool stepAhead_ = false;   // the step running is one of them
    Time time_;
    Input input_;
    Scheduler scheduler_{time_};
    Tweens tweens_;
    UiSystem ui_{*this};
    std::unique_ptr<SettingsStore> settings_;
    SoundMixer sound_;
    Haptics haptics_;
    std::unique_ptr<Scene> scene_;
    std::map<int, SceneBuilder> sceneBuilders_;
    std::optional<int> pendingScene_;
    int screenWidth_;
    int screenHeight_;
    ScreenInsets safeAreaInsets_;
    bool inFrame_ = false;
};

// Shorthands for the game's code.
inline Engine& engine() { return Engine::Current(); }
inline Scene& scene() { return Engine::Current().scene(); }
inline const Time& time() { return Engine::Current().time(); }
inline const Input& input() { return Engine::Current().input(); }
inline SettingsStore& settings() { return Engine::Current().settings(); }
inline Tweens& tweens() { return Engine::Current().tweens(); }
inline SoundMixer& sound() { return Engine::Current().sound(); }

}  // namespace engine

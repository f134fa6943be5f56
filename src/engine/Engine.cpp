/*
 * Runs the game frame by frame and swaps its scenes. Advance turns a window's measured time into
 * whole fixed steps, while Step() and StepSeconds run them directly; all end in the private Step,
 * which calls the subsystems in a set order. A scene load asked for during a frame waits in
 * pendingScene_ until it ends.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/Log.h"
#include "engine/Random.h"

namespace engine {
namespace {
thread_local Engine* currentEngine = nullptr;  // each thread may run an engine of its own
}

Engine::Engine(EngineOptions options)
    : fixedStep_(options.fixedStep),
      drawn_(options.drawn),
      settings_(options.settings ? std::move(options.settings) : std::make_unique<MemorySettingsStore>()),
      screenWidth_(options.screenWidth),
      screenHeight_(options.screenHeight),
      safeAreaInsets_(options.safeAreaInsets) {
    assert(!currentEngine && "only one Engine may exist at a time");
    currentEngine = this;
    if (Object::LiveObjectCount() == 0) Object::ResetInstanceIds();
    if (options.seed) {
        Random::Seed(*options.seed);
    } else {
        Random::SeedFromSystem();
    }
    scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
    // The scene goes first, while Current(), the scheduler and the tweens are still there for code
    // that its destroys run.
    scene_->DestroyAll();
    scene_.reset();
    scheduler_.Clear();
    tweens_.Clear();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::Current() {
    assert(currentEngine && "no Engine is running");
    return *currentEngine;
}

bool Engine::HasCurrent() { return currentEngine != nullptr; }

void Engine::SetScreenSize(int width, int height) {
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

void Engine::RegisterScene(int index, SceneBuilder builder) { sceneBuilders_[index] = std::move(builder); }

void Engine::LoadScene(int index) {
    if (inFrame_) {
        pendingScene_ = index;
    } else {
        DoLoadScene(index);
    }
}

void Engine::DoLoadScene(int index) {
    auto it = sceneBuilders_.find(index);
    // Looked up before anything is destroyed, so an unknown index leaves the running scene as it
    // is.
    if (it == sceneBuilders_.end()) {
        Log::Error("LoadScene: no scene " + std::to_string(index) + " is registered");
        return;
    }
    scene_->DestroyAll();
    it->second(*scene_);
}

double Engine::SecondsUntilScheduledWork() const {
    return tweens_.movesActiveObject() || stepsAhead_ > 0 ? 0 : scheduler_.SecondsUntilNextDue();
}

void Engine::Step() { Step(fixedStep_); }

void Engine::StepSeconds(double seconds) {
    // The slack absorbs rounding in the summed steps: 0.5 s at 1/60 takes 30 steps, not a 31st for
    // a sum just short of 0.5.
    const double end = time_.realtimeSinceStartup() + seconds - 1e-9;
    while (time_.realtimeSinceStartup() < end) Step();
}

int Engine::Advance(double realSeconds) {
    owed_ = std::min(owed_ + std::max(realSeconds, 0.0), kLongestCatchUp);
    int steps = 0;
    // Within a microsecond counts as due: a 60 Hz display's measured frames scatter about the step.
    for (;;) {
        if (owed_ >= fixedStep_ - 1e-6) {
            // Steps paid for by the clock also use up stepsAhead_: with two owed and five asked
            // for, five run, not seven.
            owed_ -= fixedStep_;
        } else if (stepsAhead_ == 0) {
            break;
        }
        Step();
        ++steps;
    }
    // A step taken up to a microsecond early leaves a tiny debt, which is dropped here.
    owed_ = std::max(owed_, 0.0);
    return steps;
}

void Engine::Step(double realSeconds) {
    inFrame_ = true;
    // Read before the count drops, so the last step asked for still reports runningAhead().
    stepAhead_ = stepsAhead_ > 0;
    if (stepAhead_) --stepsAhead_;
    time_.Advance(realSeconds);
    input_.BeginFrame();
    ui_.DispatchPointer(input_);
    scene_->RunStarts();
    scene_->RunUpdates();
    tweens_.Advance(time_);
    scheduler_.Run();
    scene_->RunLateUpdates();
    scene_->FlushDestroys();
    inFrame_ = false;
    stepAhead_ = false;
    if (pendingScene_) {
        const int index = *pendingScene_;
        // Emptied before the build, so a builder that throws is not run again after the next
        // frame.
        pendingScene_.reset();
        DoLoadScene(index);
    }
}

}  // namespace engine

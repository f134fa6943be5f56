#pragma once
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Ref.h"

// Where the parts below the level controller (play/) hear that an attempt at a level starts: the
// controller is the one, and they find it by the scene search.
class LevelStarts : public engine::Behaviour {
public:
    // Fired at the start of every attempt, before the board is built.
    engine::Event<> onStartLevel;
};

// A behaviour's hold on the level starts: the controller is found when the behaviour subscribes and
// remembered, so that it unsubscribes from the same one (a search while the scene is torn down
// could find none, or another).
class LevelStartsListening {
public:
    template <auto Handler, class Listener>
    void Subscribe(Listener* listener) {
        starts_ = engine::scene().FindObjectOfType<LevelStarts>();
        if (starts_) starts_->onStartLevel.template Subscribe<Handler>(listener);
    }
    template <auto Handler, class Listener>
    void Unsubscribe(Listener* listener) {
        if (LevelStarts* starts = starts_.get()) starts->onStartLevel.template Unsubscribe<Handler>(listener);
        starts_.reset();
    }

private:
    engine::Ref<LevelStarts> starts_;
};

#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Task.h"

namespace engine {

class Scheduler;

// A component with game code. Every call runs on the main thread, in the frame order of Engine.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Runs the task at once up to its first wait; it lives with this behaviour's object and stops
    // when that object is deactivated or destroyed.
    Coroutine StartCoroutine(Task task);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();
    // Calls one of this behaviour's own operations after seconds of game time; cancelled only when
    // the object is destroyed.
    template <class C>
    void Invoke(void (C::*operation)(), double seconds) {
        C* self = static_cast<C*>(this);
        InvokeCall([self, operation] { (self->*operation)(); }, seconds);
    }

    bool isCreated() const { return created_; }

protected:
    // Once, when the object is first active (after a template's whole tree was built).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, on the frame step before the first Update.
    virtual void Start() {}
    virtual void Update() {}
    // After every Update, tween and frame task of the frame.
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Scheduler;
    void InvokeCall(std::function<void()> call, double seconds);

    bool created_ = false;
    bool started_ = false;
    int runningEntries_ = 0;  // frame tasks and delayed calls not yet ended
};

}  // namespace engine

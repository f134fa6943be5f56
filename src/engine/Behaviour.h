#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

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
    // The empty ones mark the behaviour, so the frame stops calling them.
    virtual void Update() { emptyUpdate_ = true; }
    // After every Update, tween and frame task of the frame.
    virtual void LateUpdate() { emptyLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // From now on neither Update nor LateUpdate is called, as if both were the empty ones: for a
    // behaviour with nothing left to do every frame (one that only poses what nobody draws).
    void LeaveFrameCalls() { emptyUpdate_ = emptyLateUpdate_ = true; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Scheduler;
    void InvokeCall(std::function<void()> call, double seconds);
    // Runs one of the calls above, guarded (engine/Guard.h): a behaviour whose call threw is
    // skipped for the rest of the frame (first-frame, per-frame and after-frame calls) and goes on
    // as usual on the next. Returns false when it threw. Inline: it runs for every behaviour of
    // every frame.
    template <void (Behaviour::*Step)()>
    bool Call(std::string_view stepName) {
        const ObjectHandle self = handle();  // careful: the call may destroy its own object
        try {
            (this->*Step)();
            return true;
        } catch (...) {
            Failed(stepName, self);
            return false;
        }
    }
    static void Failed(std::string_view stepName, ObjectHandle behaviour);
    // Marks a behaviour whose call threw (also a delayed call); nothing if the behaviour is gone.
    static void MarkFaulted(ObjectHandle behaviour);

    uint64_t faultedFrame_ = std::numeric_limits<uint64_t>::max();
    bool created_ = false;
    bool started_ = false;
    bool emptyUpdate_ = false;
    bool emptyLateUpdate_ = false;
    uint64_t order_ = 0;   // place in the scene's frame lists: creation order
    uint8_t dormant_ = 0;  // the frame lists it left while its object was inactive (Scene::FrameList bits)
    int runningEntries_ = 0;  // frame tasks and delayed calls not yet ended
};

}  // namespace engine

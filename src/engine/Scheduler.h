#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine {

class Behaviour;
class Time;

// Runs frame tasks and delayed calls. Entries resume in the order they were started; each belongs
// to a behaviour, and stopping it frees its coroutine frame at once (or, for the task that is
// running right now, as soon as it suspends).
class Scheduler {
public:
    explicit Scheduler(const Time& time);
    Scheduler(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the task at once up to its first wait.
    Coroutine Start(Behaviour& owner, Task task);
    // Calls fn on the first later frame whose game time is at least now + seconds.
    void Invoke(Behaviour& owner, std::function<void()> fn, double seconds);
    void Stop(Coroutine coroutine);
    // Stops the owner's frame tasks; delayed calls too when includeDelayedCalls (object destroyed).
    void StopAll(const Behaviour& owner, bool includeDelayedCalls);
    bool IsRunning(Coroutine coroutine) const;
    size_t runningCount() const;

    // Real seconds until the earliest entry is due: 0 when one waits for the next frame, infinity
    // when none waits on a clock (a task waiting for another is woken by that one).
    double SecondsUntilNextDue() const;

    // Frame step: resumes everything that is due.
    void Run();
    // Drops every entry without resuming it (scene unload).
    void Clear();

    // Called by the wait awaiters of the running task.
    void Suspend(std::coroutine_handle<> handle, const WaitRequest& wait);
    static Scheduler* Running();

private:
    struct Entry;
    std::unique_ptr<Entry> NewEntry();
    // Appends an entry that resumes the waiter on the next frame; returns its id.
    uint64_t HoldPlaceFor(const Entry& waiter);
    void RemoveEnded();
    Entry* Find(uint64_t id) const;
    bool IsDue(const Entry& e) const;
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Discard(Entry& e);
    void Release(Entry& e);  // gives the entry's count back to its owner and forgets it
    void WakeWaitersOf(uint64_t id, bool now);

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;  // ended entries, kept for reuse
    uint64_t nextId_ = 1;
    Entry* current_ = nullptr;
};

}  // namespace engine

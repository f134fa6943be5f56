#include "engine/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

struct Scheduler::Entry {
    uint64_t id = 0;
    Behaviour* owner = nullptr;  // valid while the entry lives: owners stop their entries on destruction
    Task::Handle root;
    std::coroutine_handle<> resumePoint;  // innermost suspended coroutine of the task
    std::function<void()> delayedCall;    // set for Invoke entries instead of a task
    WaitRequest wait;
    double deadline = 0;
    uint64_t suspendFrame = 0;
    bool ended = false;
    bool running = false;
    bool stopRequested = false;
};

namespace {
thread_local Scheduler* runningScheduler = nullptr;
}  // namespace

Scheduler* Scheduler::Running() { return runningScheduler; }

void detail::SuspendCurrent(std::coroutine_handle<> handle, const WaitRequest& wait) {
    Scheduler* scheduler = Scheduler::Running();
    assert(scheduler && "co_await on a wait outside a started frame task");
    scheduler->Suspend(handle, wait);
}

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() { Clear(); }

Coroutine Scheduler::Start(Behaviour& owner, Task task) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->root = task.release();
    entry->resumePoint = entry->root;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    ++owner.runningEntries_;
    const Coroutine handle{e.id};
    if (!e.root) {
        Finish(e);
        return handle;
    }
    Resume(e);
    return handle;
}

void Scheduler::Invoke(Behaviour& owner, std::function<void()> fn, double seconds) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->delayedCall = std::move(fn);
    entry->wait = {WaitKind::GameSeconds, seconds, 0};
    entry->deadline = time_.time() + seconds;
    entry->suspendFrame = time_.frameCount();
    entries_.push_back(std::move(entry));
    ++owner.runningEntries_;
}

Scheduler::Entry* Scheduler::Find(uint64_t id) const {
    for (const auto& e : entries_)
        if (e->id == id && !e->ended) return e.get();
    return nullptr;
}

bool Scheduler::IsRunning(Coroutine coroutine) const { return Find(coroutine.id) != nullptr; }

size_t Scheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended; }));
}

void Scheduler::Suspend(std::coroutine_handle<> handle, const WaitRequest& wait) {
    assert(current_ && "a wait was awaited outside a running frame task");
    Entry& e = *current_;
    e.resumePoint = handle;
    e.wait = wait;
    e.suspendFrame = time_.frameCount();
    switch (wait.kind) {
        case WaitKind::GameSeconds: e.deadline = time_.time() + wait.seconds; break;
        case WaitKind::RealSeconds: e.deadline = time_.realtimeSinceStartup() + wait.seconds; break;
        case WaitKind::Routine:
            // A task that has already ended (or never ran) is waited for until the next frame.
            if (!Find(wait.routine) || wait.routine == e.id) e.wait = {WaitKind::Frame, 0, 0};
            break;
        default: break;
    }
}

bool Scheduler::IsDue(const Entry& e) const {
    if (e.ended || e.running) return false;
    if (e.wait.kind == WaitKind::Now) return true;
    if (time_.frameCount() <= e.suspendFrame) return false;
    switch (e.wait.kind) {
        case WaitKind::Frame: return true;
        case WaitKind::GameSeconds: return time_.time() + kTimeEpsilon >= e.deadline;
        case WaitKind::RealSeconds: return time_.realtimeSinceStartup() + kTimeEpsilon >= e.deadline;
        default: return false;
    }
}

void Scheduler::Resume(Entry& e) {
    if (e.delayedCall) {
        auto call = std::move(e.delayedCall);
        Finish(e);
        call();
        return;
    }
    Entry* previous = current_;
    Scheduler* previousScheduler = runningScheduler;
    current_ = &e;
    runningScheduler = this;
    e.running = true;
    e.resumePoint.resume();
    e.running = false;
    current_ = previous;
    runningScheduler = previousScheduler;
    if (e.root.done()) {
        if (e.root.promise().exception) {
            try {
                std::rethrow_exception(e.root.promise().exception);
            } catch (const std::exception& ex) {
                Log::Error(std::string("A frame task failed: ") + ex.what());
            } catch (...) {
                Log::Error("A frame task failed with an unknown error");
            }
        }
        Finish(e);
    } else if (e.stopRequested) {
        Discard(e);
    }
}

void Scheduler::Finish(Entry& e) {
    Discard(e);
    WakeWaitersOf(e.id, /*now=*/true);
}

void Scheduler::Discard(Entry& e) {
    if (e.ended) return;
    e.ended = true;
    if (e.root) e.root.destroy();  // frees the frame and every nested task frame it holds
    e.root = {};
    e.delayedCall = nullptr;
    --e.owner->runningEntries_;
}

void Scheduler::WakeWaitersOf(uint64_t id, bool now) {
    // Index loop: waking a waiter may start new entries and grow the list.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& w = *entries_[i];
        if (w.ended || w.running || w.wait.kind != WaitKind::Routine || w.wait.routine != id) continue;
        if (now) {
            Resume(w);
        } else {
            w.wait = {WaitKind::Now, 0, 0};
        }
    }
}

void Scheduler::Stop(Coroutine coroutine) {
    Entry* e = Find(coroutine.id);
    if (!e) return;
    if (e->running) {
        e->stopRequested = true;
    } else {
        Discard(*e);
    }
    // A task waiting for the stopped one goes on at the next resume pass.
    WakeWaitersOf(coroutine.id, /*now=*/false);
}

void Scheduler::StopAll(const Behaviour& owner, bool includeDelayedCalls) {
    if (owner.runningEntries_ == 0) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.ended || e.owner != &owner) continue;
        if (e.delayedCall && !includeDelayedCalls) continue;
        Stop(Coroutine{e.id});
    }
}

void Scheduler::Run() {
    const size_t count = entries_.size();  // entries started during this pass wait for a later frame
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (IsDue(e)) Resume(e);
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->ended && !e->running; });
}

void Scheduler::Clear() {
    for (auto& e : entries_)
        if (!e->running) Discard(*e);
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->ended && !e->running; });
}

}  // namespace engine

#include "engine/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/Behaviour.h"
#include "engine/Guard.h"
#include "engine/Time.h"

namespace engine {

struct Scheduler::Entry {
    uint64_t id = 0;
    Behaviour* owner = nullptr;  // until the entry ends or is stopped: owners stop their entries on destruction
    Task::Handle root;
    std::coroutine_handle<> resumePoint;  // innermost suspended coroutine of the task
    std::function<void()> delayedCall;    // set for Invoke entries instead of a task
    uint64_t wakes = 0;                   // set for a place in line instead of a task: the task it resumes
    WaitRequest wait;
    double start = 0;  // on the wait's clock, when it began
    uint64_t suspendFrame = 0;
    bool ended = false;
    bool running = false;
    bool stopRequested = false;
    bool awaited = false;  // another task has waited for this one: its end wakes someone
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

std::unique_ptr<Scheduler::Entry> Scheduler::NewEntry() {
    if (spare_.empty()) return std::make_unique<Entry>();
    std::unique_ptr<Entry> entry = std::move(spare_.back());
    spare_.pop_back();
    *entry = Entry{};
    return entry;
}

Coroutine Scheduler::Start(Behaviour& owner, Task task) {
    auto entry = NewEntry();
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
    auto entry = NewEntry();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->delayedCall = std::move(fn);
    entry->wait = {WaitKind::GameSeconds, seconds, 0};
    entry->start = time_.time();
    entry->suspendFrame = time_.frameCount();
    entries_.push_back(std::move(entry));
    ++owner.runningEntries_;
}

Scheduler::Entry* Scheduler::Find(uint64_t id) const {
    // Entries stay in the order they were started, which is the order of their ids.
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const std::unique_ptr<Entry>& e, uint64_t wanted) { return e->id < wanted; });
    return it != entries_.end() && (*it)->id == id && !(*it)->ended ? it->get() : nullptr;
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
        case WaitKind::GameSeconds: e.start = time_.time(); break;
        case WaitKind::RealSeconds: e.start = time_.realtimeSinceStartup(); break;
        case WaitKind::Routine:
            // A task that has already ended (or never ran) is waited for until the next frame.
            if (Entry* awaited = Find(wait.routine); !awaited || wait.routine == e.id) {
                e.wait = {WaitKind::Frame, 0, 0};
            } else {
                awaited->awaited = true;
            }
            break;
        case WaitKind::FrameInLine:
            // A task already stopped is freed once it suspends: it needs no place.
            if (e.stopRequested) {
                e.wait = {WaitKind::Frame, 0, 0};
            } else {
                e.wait = {WaitKind::Routine, 0, HoldPlaceFor(e)};
            }
            break;
        default: break;
    }
}

uint64_t Scheduler::HoldPlaceFor(const Entry& waiter) {
    // Counted for the owner like a task it started, so stopping the owner's tasks drops it too.
    auto place = NewEntry();
    place->id = nextId_++;
    place->owner = waiter.owner;
    ++place->owner->runningEntries_;
    place->wakes = waiter.id;
    place->suspendFrame = time_.frameCount();
    const uint64_t id = place->id;
    entries_.push_back(std::move(place));
    return id;
}

bool Scheduler::IsDue(const Entry& e) const {
    if (e.ended || e.running) return false;
    if (e.wait.kind == WaitKind::Now) return true;
    if (time_.frameCount() <= e.suspendFrame) return false;
    switch (e.wait.kind) {
        case WaitKind::Frame: return true;
        case WaitKind::GameSeconds: return DurationReached(time_.time() - e.start, e.wait.seconds);
        case WaitKind::RealSeconds: return DurationReached(time_.realtimeSinceStartup() - e.start, e.wait.seconds);
        default: return false;
    }
}

void Scheduler::Resume(Entry& e) {
    if (e.wakes) {
        Finish(e);
        Entry* waiter = Find(e.wakes);
        if (waiter && !waiter->running && waiter->wait.kind == WaitKind::Routine && waiter->wait.routine == e.id) Resume(*waiter);
        return;
    }
    if (e.delayedCall) {
        auto call = std::move(e.delayedCall);
        const ObjectHandle owner = e.owner->handle();
        Finish(e);
        if (!Guarded("Invoke", owner, call)) Behaviour::MarkFaulted(owner);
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
            } catch (...) {
                // No owner: stopped while it ran, its object perhaps already freed.
                LogCallFailure("A frame task", e.owner ? e.owner->handle() : ObjectHandle{});
            }
        }
        Finish(e);
    } else if (e.stopRequested) {
        Discard(e);
    }
}

void Scheduler::Finish(Entry& e) {
    Discard(e);
    if (e.awaited) WakeWaitersOf(e.id, /*now=*/true);
}

void Scheduler::Discard(Entry& e) {
    if (e.ended) return;
    e.ended = true;
    if (e.root) e.root.destroy();  // frees the frame and every nested task frame it holds
    e.root = {};
    e.delayedCall = nullptr;
    Release(e);
}

void Scheduler::Release(Entry& e) {
    if (!e.owner) return;
    --e.owner->runningEntries_;
    e.owner = nullptr;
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
        // Freed once it suspends. careful: its owner may be freed before then (a task that destroys
        // its own object at once), so the entry lets go of it now.
        e->stopRequested = true;
        Release(*e);
    } else {
        Discard(*e);
    }
    // A task waiting for the stopped one goes on at the next resume pass.
    if (e->awaited) WakeWaitersOf(coroutine.id, /*now=*/false);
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

double Scheduler::SecondsUntilNextDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_) {
        if (e->ended) continue;
        switch (e->wait.kind) {
            case WaitKind::Frame:
            case WaitKind::Now: return 0;
            case WaitKind::GameSeconds:
                // Game time runs at the time scale; stopped, it never reaches the deadline.
                if (time_.timeScale() > 0) soonest = std::min(soonest, (e->start + e->wait.seconds - time_.time()) / time_.timeScale());
                break;
            case WaitKind::RealSeconds: soonest = std::min(soonest, e->start + e->wait.seconds - time_.realtimeSinceStartup()); break;
            case WaitKind::Routine:
            case WaitKind::FrameInLine: break;
        }
    }
    return std::max(soonest, 0.0);
}

void Scheduler::Run() {
    const size_t count = entries_.size();  // entries started during this pass wait for a later frame
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (IsDue(e)) Resume(e);
    }
    RemoveEnded();
}

void Scheduler::RemoveEnded() {
    // Ended entries are kept for reuse: a task started every frame then costs no allocation.
    auto kept = entries_.begin();
    for (auto& e : entries_) {
        if (e->ended && !e->running) {
            spare_.push_back(std::move(e));
        } else {
            *kept++ = std::move(e);
        }
    }
    entries_.erase(kept, entries_.end());
}

void Scheduler::Clear() {
    for (auto& e : entries_)
        if (!e->running) Discard(*e);
    RemoveEnded();
}

}  // namespace engine

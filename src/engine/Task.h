#pragma once
#include "engine/Coroutine.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

namespace detail {
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size);
}  // namespace detail

// A frame task: a coroutine that is suspended at its start and runs when started on a behaviour
// (Behaviour::StartCoroutine) or awaited by another task. Move-only; owns its frame until it ends.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            // Hand control straight back to the awaiting task (symmetric transfer), or to whoever
            // resumed the root task.
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;
        // Frames come from a pool of freed frames of the same size class: tasks started every frame
        // (a customer asking the shelf again) then allocate nothing once the pool has them.
        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) { detail::FreeFrame(frame, size); }
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a task runs it inline, as part of the awaiting task; exceptions pass through.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
                child.promise().continuation = parent;
                return child;
            }
            void await_resume() const {
                if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
            }
        };
        return Awaiter{handle_};
    }

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

// A started task, as returned by StartCoroutine. Awaiting it waits for its end: if it has already
// ended, the waiter resumes on the next frame; otherwise in the frame in which it ends.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
    auto operator co_await() const noexcept;
};

enum class WaitKind { Frame, GameSeconds, RealSeconds, Routine, Now, FrameInLine };

struct WaitRequest {
    WaitKind kind = WaitKind::Frame;
    double seconds = 0;
    uint64_t routine = 0;
};

namespace detail {
// Registers the suspended coroutine with the scheduler of the task that is running now.
void SuspendCurrent(std::coroutine_handle<> handle, const WaitRequest& wait);

struct WaitAwaiter {
    WaitRequest wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { SuspendCurrent(h, wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::Frame, 0, 0}}; }
// Resumes on the next frame in the place of a task started now, after every task started so far:
// where awaiting a task that waits one frame would resume it, without making that task.
inline detail::WaitAwaiter NextFrameInLine() { return {{WaitKind::FrameInLine, 0, 0}}; }
// Resumes on the first later frame whose game time is at least now + seconds.
inline detail::WaitAwaiter WaitSeconds(double seconds) { return {{WaitKind::GameSeconds, seconds, 0}}; }
// The same on real time, which the time scale does not touch.
inline detail::WaitAwaiter WaitRealSeconds(double seconds) { return {{WaitKind::RealSeconds, seconds, 0}}; }

inline auto Coroutine::operator co_await() const noexcept { return detail::WaitAwaiter{{WaitKind::Routine, 0, id}}; }

}  // namespace engine

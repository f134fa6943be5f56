#include <array>
#include <new>
#include <vector>

#include "engine/Task.h"

namespace engine::detail {
namespace {

constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB are pooled; larger ones are rare
constexpr std::size_t kFreeListRoom = 64;

// The address sanitizer must see every frame freed, or a task used after its end would go unseen.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

struct FramePool {
    std::array<std::vector<void*>, kClasses> free;
    ~FramePool() {
        for (auto& frames : free)
            for (void* frame : frames) ::operator delete(frame);
    }
};

// Tasks run on the thread that started them; each thread keeps its own pool.
thread_local FramePool pool;

std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes - 1; }

}  // namespace

void* AllocateFrame(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooled || sizeClass >= kClasses) return ::operator new(size);
    std::vector<void*>& frames = pool.free[sizeClass];
    if (frames.empty()) {
        // The class's list gets its room with its first frame, so that a task's end allocates nothing.
        frames.reserve(kFreeListRoom);
        return ::operator new((sizeClass + 1) * kClassBytes);
    }
    void* frame = frames.back();
    frames.pop_back();
    return frame;
}

void FreeFrame(void* frame, std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooled || sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    pool.free[sizeClass].push_back(frame);
}

}  // namespace engine::detail

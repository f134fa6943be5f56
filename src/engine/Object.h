#pragma once
#include <cstdint>

namespace engine {

// A slot index plus a generation: a destroyed object's slot may be reused, but its generation moves
// on, so an old handle can never reach the newcomer. Index 0 is never used: zero means empty.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

// Base of everything a Ref can point at (scene objects and their components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return handle_; }
    // Per-run identifier, handed out in creation order, so a run with the same inputs gets the same ids.
    int GetInstanceID() const { return instanceId_; }

    // In the header: references are followed many times each frame.
    static Object* Resolve(ObjectHandle handle) {
        // Slot 0 keeps generation 1, so an empty handle (generation 0) never matches it.
        if (handle.index >= slots_.count) return nullptr;
        const HandleSlot& slot = slots_.first[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    // Restarts identifiers from 1; only valid while no object is alive (a fresh engine).
    static void ResetInstanceIds();
    static int LiveObjectCount();

private:
    struct HandleSlot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    struct Registry;
    static Registry& registry();
    // Every object's slot of this thread, indexed by handle (slot 0 stays empty once the first object
    // is made), as a view of the registry's: plain values, so a look-up reads this thread's copy
    // directly, with no guard of first use.
    struct Slots {
        HandleSlot* first;
        uint32_t count;
    };
    static inline thread_local Slots slots_{};

    ObjectHandle handle_;
    int instanceId_;
};

}  // namespace engine

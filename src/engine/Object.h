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

    static Object* Resolve(ObjectHandle handle);
    // Restarts identifiers from 1; only valid while no object is alive (a fresh engine).
    static void ResetInstanceIds();
    static int LiveObjectCount();

private:
    ObjectHandle handle_;
    int instanceId_;
};

}  // namespace engine

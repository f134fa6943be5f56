#include "engine/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots;  // slot 0 stays empty once the first object is made
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
    int live = 0;
};

// Constant-initialised where the library's vector allows it (set up before any code runs and torn
// down after every other static), so look-ups need no guard. The browser's older library has no
// constexpr vector, hence no constinit; no object is made during static initialisation there.
Registry theRegistry;

Registry& registry() { return theRegistry; }

}  // namespace

Object::Object() {
    Registry& r = registry();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        if (r.slots.empty()) r.slots.push_back(Slot{});  // index 0 means an empty handle
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    handle_ = ObjectHandle{index, r.slots[index].generation};
    instanceId_ = r.nextInstanceId++;
    ++r.live;
}

Object::~Object() {
    Registry& r = registry();
    Slot& slot = r.slots[handle_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    ++slot.generation;  // every outstanding handle to this slot now reads empty
    r.freeSlots.push_back(handle_.index);
    --r.live;
}

Object* Object::Resolve(ObjectHandle handle) {
    if (handle.index == 0) return nullptr;
    const Registry& r = registry();
    if (handle.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

void Object::ResetInstanceIds() {
    Registry& r = registry();
    assert(r.live == 0 && "ResetInstanceIds: objects from an earlier engine are still alive");
    if (r.live == 0) r.nextInstanceId = 1;
}

int Object::LiveObjectCount() { return registry().live; }

}  // namespace engine

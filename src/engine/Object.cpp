#include "engine/Object.h"

#include <cassert>
#include <vector>

namespace engine {

struct Object::Registry {
    std::vector<HandleSlot> slots;
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
    int live = 0;
    ~Registry() { slots_ = {}; }  // at the thread's end: a late look-up finds nothing
};

Object::Registry& Object::registry() {
    thread_local Registry registry;  // each thread's engine has objects of its own
    return registry;
}

Object::Object() {
    Registry& r = registry();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        if (r.slots.empty()) r.slots.push_back(HandleSlot{});  // index 0 means an empty handle
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(HandleSlot{});
        slots_ = {r.slots.data(), static_cast<uint32_t>(r.slots.size())};
        r.freeSlots.reserve(r.slots.capacity());  // so that freeing a slot never allocates

    }
    r.slots[index].object = this;
    handle_ = ObjectHandle{index, r.slots[index].generation};
    instanceId_ = r.nextInstanceId++;
    ++r.live;
}

Object::~Object() {
    Registry& r = registry();
    HandleSlot& slot = r.slots[handle_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    ++slot.generation;  // every outstanding handle to this slot now reads empty
    r.freeSlots.push_back(handle_.index);
    --r.live;
}

void Object::ResetInstanceIds() {
    Registry& r = registry();
    assert(r.live == 0 && "ResetInstanceIds: objects from an earlier engine are still alive");
    // Where asserts are compiled out, the counter simply keeps running while objects live, so no
    // id is handed out twice.
    if (r.live == 0) r.nextInstanceId = 1;
}

int Object::LiveObjectCount() { return registry().live; }

}  // namespace engine

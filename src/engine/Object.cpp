/*
 * Gives each object a slot and a handle when it is constructed and retires both when it is
 * destroyed. Freed slots are reused, the latest first, before the table grows, while instance ids
 * keep counting up.
 */
#include "engine/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Registry {
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
    int live = 0;
};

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
        if (slots_.empty()) slots_.push_back(HandleSlot{});  // index 0 means an empty handle
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(HandleSlot{});
    }
    slots_[index].object = this;
    handle_ = ObjectHandle{index, slots_[index].generation};
    instanceId_ = r.nextInstanceId++;
    ++r.live;
}

Object::~Object() {
    Registry& r = registry();
    HandleSlot& slot = slots_[handle_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // An object with handle {5, 1} leaves slot 5 at generation 2, so the next one there gets {5,
    // 2}.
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

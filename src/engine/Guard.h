#pragma once
#include <string_view>

#include "engine/Object.h"

namespace engine {

// Game code that the engine calls runs guarded: an exception it throws is logged with the call and
// the behaviour or object it belongs to, and goes no further, so one faulty behaviour cannot end
// play. who is a handle, not a pointer, because the call may have destroyed its own object.
void LogCallFailure(std::string_view call, ObjectHandle who) noexcept;

class Component;

// The one form of a fault found during play: whose it is (behaviour and object), what is wrong and,
// when there is one, the value at fault, e.g. `SkinByMesh on "Skins": Skin Out Of Range Array (skin
// 9 of 3)`. A text the game's rules give keeps its words; the owner and value stand beside it.
void LogFault(const Component& owner, std::string_view fault, std::string_view value = {});

// Runs f; false when it threw (and the failure was logged).
template <class F>
bool Guarded(std::string_view call, ObjectHandle who, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (...) {
        LogCallFailure(call, who);
        return false;
    }
}

}  // namespace engine

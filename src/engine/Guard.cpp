/*
 * Turns a fault or a caught exception into one error line that names the object concerned. Both
 * log functions get that name from Describe, which looks the handle up afresh; LogCallFailure adds
 * the exception's own text through Reason.
 */
#include "engine/Guard.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"

namespace engine {
namespace {

std::string Describe(ObjectHandle who) {
    const Object* object = Object::Resolve(who);
    if (!object) return "a destroyed object";
    if (const auto* go = dynamic_cast<const GameObject*>(object)) return "\"" + go->name() + "\"";
    std::string text = ShortTypeName(typeid(*object));
    if (const auto* component = dynamic_cast<const Component*>(object))
        text += " on \"" + component->gameObject().name() + "\"";
    return text;
}

// Rethrows the exception being handled to learn its type, so it may only run inside a catch block,
// as it does when Guarded calls LogCallFailure; with none in flight, the bare throw ends the
// program.
std::string Reason() {
    try {
        throw;
    } catch (const std::exception& e) {
        return std::string(": ") + e.what();
    } catch (...) {
        return " with an unknown error";
    }
}

}  // namespace

void LogFault(const Component& owner, std::string_view fault, std::string_view value) {
    std::string line = Describe(owner.handle()) + ": " + std::string(fault);
    if (!value.empty()) line += " (" + std::string(value) + ")";
    Log::Error(line);
}

void LogCallFailure(std::string_view call, ObjectHandle who) noexcept {
    try {
        Log::Error(std::string(call) + " of " + Describe(who) + " failed" + Reason());
    } catch (...) {
        // Out of memory while reporting: nothing more can be said.
    }
}

}  // namespace engine

#pragma once
#include <type_traits>

#include "engine/Object.h"

namespace engine {

// A weak reference to an object this code does not own. It reads as empty once the target is
// destroyed and can never dangle (see ObjectHandle).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? object->handle() : ObjectHandle{}) {}
    Ref(T& object) : handle_(object.handle()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { handle_ = {}; }

    // Two refs are equal when they name the same live object, or are both empty.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const Object*>(get()) == static_cast<const Object*>(other.get());
    }
    bool operator==(const T* object) const { return get() == object; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    ObjectHandle handle() const { return handle_; }

private:
    ObjectHandle handle_;
};

}  // namespace engine

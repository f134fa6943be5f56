#pragma once
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a scene object: render data, colliders, UI data and behaviours.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    const void* exactType_ = nullptr;  // the class it was made as (GameObject::AddComponent)
};

// One address per class: compared instead of asking the runtime type information, which costs a
// string comparison per component on every look-up of a class that cannot have subclasses.
template <class T>
inline constexpr char kComponentType = 0;

}  // namespace engine

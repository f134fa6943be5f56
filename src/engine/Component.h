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
};

}  // namespace engine

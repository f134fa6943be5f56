#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// A recipe for an object tree: Instantiate makes the root (named name) under the given parent,
// lets build add its components, author-set field values and children, and only then runs the
// creation calls of the whole tree. A template with no build is empty.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine

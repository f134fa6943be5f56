#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class Behaviour;

// One node of the scene hierarchy. Owns its children and its components; everything else refers to
// it through Ref. Made only by Scene::CreateObject or Instantiate.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and not being destroyed (kept up to date on every
    // change, since every frame asks it of every behaviour).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs creation (first time) and enable calls parent first; deactivation runs
    // disable calls children first and stops every frame task of the subtree.
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject& child(size_t index) const { return *children_.at(index); }
    // Moves this object under parent (nullptr: to the top level). worldPositionStays keeps the world
    // placement; otherwise the local values are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        component->exactType_ = &kComponentType<T>;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (T* t = As<T>(*c)) return t;
        return nullptr;
    }
    // Calls visit(T&) for each attached T in order, allocating nothing (the renderer's walk of
    // every frame).
    template <class T, class F>
    void ForEachComponent(F&& visit) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) visit(*t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = As<T>(*c)) out.push_back(t);
        return out;
    }
    // Hierarchy order: depth first, this object first, children in order; inactive objects (and
    // everything below them) are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Walks the subtree in hierarchy order while visit returns true.
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!visit(*this)) return false;
        for (const auto& c : children_)
            if (!c->VisitHierarchy(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class Scene;
    // The component as a T, or none. A class without subclasses is only ever made as itself.
    template <class T>
    static T* As(Component& c) {
        if constexpr (std::is_final_v<T>) {
            return c.exactType_ == &kComponentType<T> ? static_cast<T*>(&c) : nullptr;
        } else {
            return dynamic_cast<T*>(&c);
        }
    }
    void Attach(std::unique_ptr<Component> component);
    // Creation (first time) and enable calls, parent first; onlyNew skips behaviours already created.
    void RunActivation(bool onlyNew = false);
    void RunDeactivation();  // disable calls, children first
    std::unique_ptr<GameObject> Detach(GameObject& child);
    // Works activeInHierarchy out again for this object and its subtree.
    void RefreshActiveInHierarchy();

    Scene& scene_;
    std::string name_;
    Transform transform_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool inBuild_ = false;  // made or extended by the scene's running build
    bool activeInHierarchy_ = true;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;  // the components that are behaviours, in the same order
};

}  // namespace engine

#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace engine {

class Engine;
class Behaviour;

// The object hierarchy of the loaded scene and the per-frame calls of its behaviours.
class Scene {
public:
    explicit Scene(Engine& engine) : engine_(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    // A new empty object, active, at the parent's origin (or the world origin).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& recipe, GameObject* parent = nullptr);
    // Runs build with creation calls held back, then runs them for everything it made or added
    // to (parent first, in creation order): so every author-set field is in place before any
    // creation call reads it. Instantiate is one such build.
    void Build(const std::function<void()>& build);
    template <class T>
    T& Instantiate(const Template& recipe, GameObject* parent = nullptr) {
        GameObject& root = Instantiate(recipe, parent);
        T* component = root.GetComponent<T>();
        if (!component) FailMissingComponent(recipe.name);
        return *component;
    }

    // The object and its subtree stop at once (disable calls, frame tasks, delayed calls) and are
    // freed at the end of the frame.
    void Destroy(GameObject& object);
    // Frees at once; for the author tools, never from the object's own code.
    void DestroyImmediate(GameObject& object);
    void DestroyAll();

    // First active object carrying a T, in hierarchy order over the top-level objects.
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        for (const auto& root : roots_) {
            root->VisitHierarchy(false, [&](const GameObject& go) {
                found = go.GetComponent<T>();
                return found == nullptr;
            });
            if (found) break;
        }
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_)
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    GameObject* Find(const std::string& name) const;

    size_t rootCount() const { return roots_.size(); }
    GameObject& root(size_t index) const { return *roots_[index]; }
    bool building() const { return buildDepth_ > 0; }

    // Frame steps (Engine::Step).
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();

private:
    friend class GameObject;
    enum FrameList : uint8_t { kStarts, kUpdates, kLateUpdates, kFrameLists };
    struct Listed {
        uint64_t order;
        Behaviour* behaviour;
    };
    static std::vector<Listed>::iterator PlaceOf(std::vector<Listed>& list, uint64_t order);
    [[noreturn]] static void FailMissingComponent(const std::string& templateName);
    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    // One call of Step for every behaviour of list that is started and active; those found to have
    // the empty Step (flag empty) leave the list.
    template <void (Behaviour::*Step)()>
    void RunFrameCalls(FrameList list, std::string_view stepName, bool Behaviour::*empty);
    // Visits every behaviour listed in list at the start of the pass and still there, in creation
    // order, then drops those that leave (and, kept aside until their object is active again, those
    // of inactive objects).
    template <class Visit, class Leaves>
    void RunPass(FrameList list, Visit visit, Leaves leaves);
    // Puts the behaviours of a newly active object back into the lists they left while it was not.
    void Wake(GameObject& object);
    void StopSubtree(GameObject& object);
    void RunDestroyCalls(GameObject& object);
    void FreeNow(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>& OwnerList(GameObject* parent);

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // The behaviours each frame step still has to visit, in creation order; destroyed ones become
    // null until the step compacts its list. A behaviour leaves the first once started, and the
    // other two once its Update or LateUpdate is found to be the empty one of Behaviour. Those of
    // inactive objects, which no step calls, wait outside the lists: a level holds many hidden objects.
    std::array<std::vector<Listed>, kFrameLists> lists_;
    uint64_t registered_ = 0;  // behaviours registered so far
    void RecordBuilt(GameObject& object);

    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<GameObject>> destroying_;  // the batch FlushDestroys is freeing
    std::vector<Ref<GameObject>> built_;  // touched by the running build, in creation order
    int buildDepth_ = 0;
};

}  // namespace engine

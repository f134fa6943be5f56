/*
 * Keeps a tree of objects in which each owns its children and components, and runs the creation,
 * enable and disable calls of their behaviours as activity changes. SetActive and SetParent follow
 * one order: note the old state, change the flag or parent, refresh the cached activity of the
 * subtree, then run the calls if the state flipped. Callbacks therefore start from updated flags.
 * They may change the tree again, which is why the walks use indexes and repeat their checks.
 * While the scene is building, SetActive, SetParent and Attach run no callbacks.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components, so that nothing below outlives what it hangs from.
    children_.clear();
    // These raw pointers go before the components they point at.
    behaviours_.clear();
    components_.clear();
}

// Reads the parent's cached flag instead of climbing the ancestors, so the parent must be up to
// date first; the recursion runs top down for that reason.
void GameObject::RefreshActiveInHierarchy() {
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && !destroying_ && (!parent_ || parent_->activeInHierarchy_);
    if (activeInHierarchy_ && !was) scene_.Wake(*this);
    for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    auto* behaviour = dynamic_cast<Behaviour*>(&added);
    if (!behaviour) return;
    behaviours_.push_back(behaviour);
    scene_.Register(*behaviour);
    // created_ stays false here, so a later RunActivation still makes the creation call.
    if (scene_.building()) {
        scene_.RecordBuilt(*this);
        return;
    }
    if (!activeInHierarchy()) return;
    // Marked before the call, so an activation started from inside OnCreate does not create it
    // twice.
    behaviour->created_ = true;
    behaviour->Call<&Behaviour::OnCreate>("OnCreate");
    if (activeInHierarchy()) behaviour->Call<&Behaviour::OnEnable>("OnEnable");
}

void GameObject::RunActivation(bool onlyNew) {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (onlyNew && behaviour->created_) continue;
        if (!behaviour->created_) {
            behaviour->created_ = true;
            behaviour->Call<&Behaviour::OnCreate>("OnCreate");
        }
        if (!activeInHierarchy()) return;  // a creation call switched this object off again
        behaviour->Call<&Behaviour::OnEnable>("OnEnable");
        if (!activeInHierarchy()) return;
    }
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_ && children_[i]->activeInHierarchy()) children_[i]->RunActivation(onlyNew);
}

void GameObject::RunDeactivation() {
    // Runs backwards and rechecks the index because a callback may shrink the list: with three
    // children, if the last one's call leaves only one, index 1 is skipped and index 0 still runs.
    // Only activeSelf_ is tested, as the refresh has already cleared the cached flags.
    for (size_t i = children_.size(); i-- > 0;)
        if (i < children_.size() && children_[i]->activeSelf_) children_[i]->RunDeactivation();
    Scheduler& scheduler = scene_.engine().scheduler();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (!behaviour->created_) continue;
        scheduler.StopAll(*behaviour, /*includeDelayedCalls=*/false);
        behaviour->Call<&Behaviour::OnDisable>("OnDisable");
    }
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (scene_.building()) return;
    const bool nowActive = activeInHierarchy();
    if (!wasActive && nowActive) RunActivation();
    if (wasActive && !nowActive) RunDeactivation();
}

// Hands ownership to the caller; child must be in children_, and its parent_ is left as it was.
std::unique_ptr<GameObject> GameObject::Detach(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    assert(it != children_.end());
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p != this) continue;
        // The hierarchy would become a loop, cut off from the scene.
        Log::Error("SetParent: \"" + name_ + "\" cannot become a child of \"" + newParent->name_ +
                   "\", which is in its own subtree; the hierarchy is unchanged");
        return;
    }
    const bool wasActive = activeInHierarchy();
    // Read before the move, since the world values depend on the current parent.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    auto& oldList = scene_.OwnerList(parent_);
    auto it = std::find_if(oldList.begin(), oldList.end(), [&](const auto& c) { return c.get() == this; });
    assert(it != oldList.end());
    std::unique_ptr<GameObject> self = std::move(*it);
    oldList.erase(it);
    parent_ = newParent;
    transform_.Changed();
    scene_.OwnerList(newParent).push_back(std::move(self));
    RefreshActiveInHierarchy();

    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
        const Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 2 gives a local 3; an axis where the parent
        // has 0 takes the world value, avoiding a division by zero.
        transform_.SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                  parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z});
    }
    if (scene_.building()) return;
    const bool nowActive = activeInHierarchy();
    if (!wasActive && nowActive) RunActivation();
    if (wasActive && !nowActive) RunDeactivation();
}

}  // namespace engine

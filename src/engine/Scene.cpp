/*
 * Owns the tree of game objects through unique_ptr lists, one for the roots and one in each
 * parent, and drives the Start, Update and LateUpdate passes over their behaviours. Creation
 * inside a Build is recorded, and activation runs when the outermost build ends. Destroy
 * deactivates an object and queues a weak reference to it; FlushDestroys later runs the OnDestroy
 * calls and frees the memory. The frame lists stay sorted by registration number, which lets a
 * behaviour be found, blanked or put back by binary search even while a pass is running.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/Behaviour.h"
#include "engine/Engine.h"

namespace engine {

// Teardown still uses the engine's scheduler and tweens, so both must outlive the scene.
Scene::~Scene() { DestroyAll(); }

std::vector<std::unique_ptr<GameObject>>& Scene::OwnerList(GameObject* parent) { return parent ? parent->children_ : roots_; }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    // Moving the unique_ptr into the owner list leaves the object where it is, so this reference
    // stays valid.
    GameObject& ref = *object;
    ref.parent_ = parent;
    ref.RefreshActiveInHierarchy();
    OwnerList(parent).push_back(std::move(object));
    if (building()) RecordBuilt(ref);
    return ref;
}

void Scene::RecordBuilt(GameObject& object) {
    if (object.inBuild_) return;
    object.inBuild_ = true;
    built_.push_back(Ref<GameObject>(object));
}

// Nested builds only change the depth; the outermost one activates what they all recorded. An
// exception restores the depth and passes on to the caller.
void Scene::Build(const std::function<void()>& build) {
    ++buildDepth_;
    try {
        build();
    } catch (...) {
        --buildDepth_;
        throw;
    }
    if (--buildDepth_ > 0) return;
    // Taking the list first lets an activation call start a new build without changing the one
    // being walked.
    std::vector<Ref<GameObject>> built;
    built.swap(built_);
    std::vector<Ref<GameObject>> tops;
    for (const Ref<GameObject>& ref : built) {
        GameObject* go = ref.get();
        if (go && !(go->parent_ && go->parent_->inBuild_)) tops.push_back(ref);
    }
    // Flags are cleared after every top is chosen, because that choice reads the parent's flag.
    // With A and its child B both built, clearing A early would make B a second top.
    for (const Ref<GameObject>& ref : built)
        if (GameObject* go = ref.get()) go->inBuild_ = false;
    // References are resolved again here, since one activation may free a later object.
    for (const Ref<GameObject>& ref : tops)
        if (GameObject* go = ref.get(); go && go->activeInHierarchy()) go->RunActivation(/*onlyNew=*/true);
}

GameObject& Scene::Instantiate(const Template& recipe, GameObject* parent) {
    GameObject* root = nullptr;
    Build([&] {
        root = &CreateObject(recipe.name, parent);
        if (recipe.build) recipe.build(*root);
    });
    return *root;
}

void Scene::FailMissingComponent(const std::string& templateName) {
    throw std::logic_error("Instantiate: template \"" + templateName + "\" has no component of the asked type on its root");
}

GameObject* Scene::Find(const std::string& name) const {
    const GameObject* found = nullptr;
    for (const auto& root : roots_) {
        root->VisitHierarchy(false, [&](const GameObject& go) {
            if (go.name() == name) found = &go;
            return found == nullptr;
        });
        if (found) break;
    }
    return const_cast<GameObject*>(found);
}

// Gives the first place whose order is not below the wanted one: in 2, 5, 9, order 5 gives index 1
// and order 6 gives index 2, where it would be inserted.
std::vector<Scene::Listed>::iterator Scene::PlaceOf(std::vector<Listed>& list, uint64_t order) {
    return std::lower_bound(list.begin(), list.end(), order, [](const Listed& at, uint64_t wanted) { return at.order < wanted; });
}

void Scene::Register(Behaviour& behaviour) {
    behaviour.order_ = ++registered_;
    for (auto& list : lists_) list.push_back({behaviour.order_, &behaviour});
}

// The entry is blanked, not erased, so indexes and sorting hold during a pass. Clearing the
// dormant bits keeps Wake from listing the behaviour again.
void Scene::Unregister(Behaviour& behaviour) {
    behaviour.dormant_ = 0;
    for (auto& list : lists_) {
        const auto it = PlaceOf(list, behaviour.order_);
        if (it != list.end() && it->behaviour == &behaviour) it->behaviour = nullptr;
    }
}

// Each dormant bit names one list: a value of 6 puts the behaviour back into the update and late
// update lists but not the starts.
void Scene::Wake(GameObject& object) {
    for (Behaviour* b : object.behaviours_) {
        for (uint8_t list = 0; list < kFrameLists; ++list) {
            if (!(b->dormant_ & (1u << list))) continue;
            lists_[list].insert(PlaceOf(lists_[list], b->order_), {b->order_, b});
        }
        b->dormant_ = 0;
    }
}

void Scene::StopSubtree(GameObject& object) {
    Scheduler& scheduler = engine_.scheduler();
    object.VisitHierarchy(true, [&](const GameObject& go) {
        for (Behaviour* b : go.behaviours_) scheduler.StopAll(*b, /*includeDelayedCalls=*/true);
        return true;
    });
}

void Scene::Destroy(GameObject& object) {
    if (object.destroying_) return;
    // Read before the refresh below, which takes the destroying flag into account.
    const bool wasActive = object.activeInHierarchy();
    object.destroying_ = true;
    object.RefreshActiveInHierarchy();
    if (wasActive && !building()) object.RunDeactivation();
    StopSubtree(object);
    pendingDestroy_.push_back(Ref<GameObject>(object));
}

void Scene::RunDestroyCalls(GameObject& object) {
    // OnDestroy may shrink the child list, hence the second bounds check.
    for (size_t i = object.children_.size(); i-- > 0;)
        if (i < object.children_.size()) RunDestroyCalls(*object.children_[i]);
    for (size_t i = 0; i < object.behaviours_.size(); ++i) {
        Behaviour* b = object.behaviours_[i];
        engine_.scheduler().StopAll(*b, /*includeDelayedCalls=*/true);
        if (b->created_) b->Call<&Behaviour::OnDestroy>("OnDestroy");
        Unregister(*b);
    }
}

void Scene::FreeNow(GameObject& object) {
    RunDestroyCalls(object);  // children first
    // The search comes after the destroy calls, which may have changed this list. The object is
    // moved out before the erase, so its destructor runs once the list is whole again.
    auto& list = OwnerList(object.parent_);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &object; });
    assert(it != list.end());
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
}

void Scene::DestroyImmediate(GameObject& object) {
    if (!object.destroying_) {
        const bool wasActive = object.activeInHierarchy();
        object.destroying_ = true;
        object.RefreshActiveInHierarchy();
        if (wasActive && !building()) object.RunDeactivation();
    }
    FreeNow(object);
}

// The roots are tested afresh each round, so objects created by OnDestroy are destroyed too.
void Scene::DestroyAll() {
    while (!roots_.empty()) DestroyImmediate(*roots_.back());
    pendingDestroy_.clear();
    engine_.scheduler().Clear();
    engine_.tweens().Clear();
    for (auto& list : lists_) list.clear();
}

template <class Visit, class Leaves>
void Scene::RunPass(FrameList listName, Visit visit, Leaves leaves) {
    std::vector<Listed>& list = lists_[listName];
    const uint64_t last = registered_;  // behaviours made during the pass wait for the next frame
    for (size_t i = 0; i < list.size() && list[i].order <= last; ++i) {
        // Copied because a visit may register or wake behaviours and reallocate the list. If the
        // visit to order 7 at index 1 wakes order 5, then 7 moves to index 2; the search below
        // resumes there, and 5 waits for the next pass.
        const Listed at = list[i];
        if (at.behaviour) visit(*at.behaviour);
        // A call may have woken behaviours into the list ahead of this place: find it again.
        if (i >= list.size() || list[i].order != at.order) i = static_cast<size_t>(PlaceOf(list, at.order) - list.begin());
    }
    // Leaving is tested before inactivity, so a behaviour done with this list gets no dormant bit
    // and is not woken into it.
    std::erase_if(list, [&](const Listed& at) {
        Behaviour* b = at.behaviour;
        if (!b || leaves(*b)) return true;
        if (b->gameObject().activeInHierarchy()) return false;
        b->dormant_ |= static_cast<uint8_t>(1u << listName);
        return true;
    });
}

void Scene::RunStarts() {
    const uint64_t frame = engine_.time().frameCount();
    RunPass(
        kStarts,
        [&](Behaviour& b) {
            if (!b.created_ || b.started_ || !b.gameObject().activeInHierarchy() || b.faultedFrame_ == frame) return;
            // Set before the call, so a Start that fails is not repeated. One skipped for a fault
            // this frame stays listed and is tried in a later frame.
            b.started_ = true;
            b.Call<&Behaviour::Start>("Start");
        },
        [](const Behaviour& b) { return b.started_; });
}

template <void (Behaviour::*Step)()>
void Scene::RunFrameCalls(FrameList list, std::string_view stepName, bool Behaviour::*empty) {
    const uint64_t frame = engine_.time().frameCount();
    RunPass(
        list,
        [&](Behaviour& b) {
            if (b.started_ && !(b.*empty) && b.gameObject().activeInHierarchy() && b.faultedFrame_ != frame) b.Call<Step>(stepName);
        },
        [empty](const Behaviour& b) { return b.*empty; });
}

void Scene::RunUpdates() { RunFrameCalls<&Behaviour::Update>(kUpdates, "Update", &Behaviour::emptyUpdate_); }

void Scene::RunLateUpdates() {
    RunFrameCalls<&Behaviour::LateUpdate>(kLateUpdates, "LateUpdate", &Behaviour::emptyLateUpdate_);
}

void Scene::FlushDestroys() {
    // Destruction calls may destroy more; keep going until the queue is empty.
    while (!pendingDestroy_.empty()) {
        destroying_.swap(pendingDestroy_);  // both lists keep their room
        // An object freed along with an ancestor earlier in the batch resolves to null and is
        // skipped.
        for (const Ref<GameObject>& ref : destroying_)
            if (GameObject* go = ref.get()) FreeNow(*go);
        destroying_.clear();
    }
}

}  // namespace engine

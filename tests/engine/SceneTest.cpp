// Scene objects: references, queries in hierarchy order, destruction and scene loading.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// The value tells one marker from another when a query returns several.
struct Marker : Behaviour {
    int value = 0;
};
struct Other : Behaviour {};

class SceneTest : public ::testing::Test {
protected:
    // Declared before scene, which refers into it and is initialised after it.
    Engine engine{EngineOptions{.seed = 1}};
    Scene& scene = engine.scene();
};

}  // namespace

TEST_F(SceneTest, RefToADestroyedObjectReadsEmptyEvenAfterItsSlotIsReused) {
    GameObject& first = scene.CreateObject("First");
    Ref<GameObject> ref(first);
    Ref<Marker> marker(first.AddComponent<Marker>());
    // Frees the slot at once, without waiting for a frame to end, so the next object created can
    // take it.
    scene.DestroyImmediate(first);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(marker);

    GameObject& second = scene.CreateObject("Second");  // takes the freed slot
    // Old and new object share an index, so the index alone cannot tell them apart; a Ref that
    // relied on it would now lead to Second.
    EXPECT_EQ(second.handle().index, ref.handle().index);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<GameObject>(second).get(), &second);
}

TEST_F(SceneTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject& go = scene.CreateObject("Customer");
    Ref<GameObject> ref(go);
    go.AddComponent<Marker>();
    engine.Step();
    scene.Destroy(go);
    EXPECT_TRUE(ref);                                // still there during the frame...
    EXPECT_FALSE(go.activeInHierarchy());            // ...but already stopped
    // Type queries leave the object out from the moment Destroy is called, as they do with any
    // inactive object.
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
    engine.Step();
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, ComponentQueriesFollowHierarchyOrderAndSkipInactive) {
    GameObject& root = scene.CreateObject("Root");
    GameObject& a = scene.CreateObject("A", &root);
    GameObject& a1 = scene.CreateObject("A1", &a);
    GameObject& b = scene.CreateObject("B", &root);
    int n = 0;
    // B gets 1, A1 gets 2, A gets 3 and Root gets 4, so creation order would read 1, 2, 3, 4 and
    // hierarchy order reads 4, 3, 2, 1.
    for (GameObject* go : {&b, &a1, &a, &root}) go->AddComponent<Marker>().value = ++n;  // created out of order

    std::vector<int> order;
    for (Marker* m : root.GetComponentsInChildren<Marker>()) order.push_back(m->value);
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1}));  // Root, A, A1, B

    // Takes A1 out as well, although A1's own flag is still set; Root (4) and B (1) remain.
    a.SetActive(false);
    order.clear();
    for (Marker* m : root.GetComponentsInChildren<Marker>()) order.push_back(m->value);
    EXPECT_EQ(order, (std::vector<int>{4, 1}));
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 4u);
    // The search starts at A1 itself, whose marker is skipped because an ancestor is inactive.
    EXPECT_EQ(a1.GetComponentInChildren<Marker>(), nullptr);
}

TEST_F(SceneTest, FindObjectOfTypeSeesOnlyActiveObjects) {
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.AddComponent<Other>();
    // Hidden comes first in the scene, so a query that ignored the active state would return its
    // component even once Shown exists.
    hidden.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Other>(), nullptr);
    GameObject& shown = scene.CreateObject("Shown");
    Other& other = shown.AddComponent<Other>();
    EXPECT_EQ(scene.FindObjectOfType<Other>(), &other);
}

TEST_F(SceneTest, ReparentingMovesOwnershipAndRunsActivationCalls) {
    struct Counter : Behaviour {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    GameObject& closed = scene.CreateObject("Closed");
    closed.SetActive(false);
    GameObject& item = scene.CreateObject("Item");
    Counter& counter = item.AddComponent<Counter>();
    // Moving an active object under an inactive parent makes it inactive in the hierarchy, which
    // runs OnDisable within the call.
    item.SetParent(&closed);
    EXPECT_EQ(counter.disables, 1);
    EXPECT_EQ(closed.childCount(), 1u);
    item.SetParent(nullptr);
    // One call came from adding the component to an active object, the second from leaving the
    // inactive parent.
    EXPECT_EQ(counter.enables, 2);
    EXPECT_EQ(closed.childCount(), 0u);
}

TEST_F(SceneTest, ReparentingIntoItsOwnSubtreeIsRefusedWithAnError) {
    GameObject& board = scene.CreateObject("Board");
    GameObject& cells = scene.CreateObject("Cells", &board);
    GameObject& cell = scene.CreateObject("Cell", &cells);
    // The object itself, its child and its grandchild: each would close a loop in the hierarchy.
    for (GameObject* target : {&board, &cells, &cell}) {
        SCOPED_TRACE(target->name());
        LogCapture log;
        board.SetParent(target);
        EXPECT_TRUE(log.Contains("SetParent: \"Board\" cannot become a child of \"" + target->name() +
                                 "\", which is in its own subtree; the hierarchy is unchanged"));
        EXPECT_EQ(board.parent(), nullptr);
        EXPECT_EQ(scene.rootCount(), 1u);
        EXPECT_EQ(&scene.root(0), &board);
        EXPECT_EQ(cells.parent(), &board);
        EXPECT_EQ(cell.parent(), &cells);
        // Board and Cells keep their one child and Cell still has none, so no half-made link is
        // left on either side.
        EXPECT_EQ(target->childCount(), target == &cell ? 0u : 1u);
    }
    // A frame must still get through the hierarchy after the refusals; walking a loop might never
    // end.
    engine.Step();
}

TEST_F(SceneTest, LoadingASceneDestroysEverythingAndBuildsItAgain) {
    int builds = 0;
    engine.RegisterScene(0, [&](Scene& s) {
        ++builds;
        s.CreateObject("Managers").AddComponent<Marker>();
    });
    // Outside a frame the load happens within the call, so the next line already finds the built
    // object.
    engine.LoadScene(0);
    Ref<Marker> first(scene.FindObjectOfType<Marker>());
    ASSERT_TRUE(first);

    // Asks for the load from inside a frame, while the behaviours are being updated. The load
    // destroys this object too, so it asks only once.
    struct Reloader : Behaviour {
        void Update() override { gameObject().scene().engine().LoadScene(0); }
    };
    scene.CreateObject("Reloader").AddComponent<Reloader>();
    engine.Step();  // the load asked for during the frame happens at its end
    // One build from the direct load and one from the frame. The single root left is the new
    // Managers; Reloader is gone.
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first);
    EXPECT_EQ(scene.rootCount(), 1u);
    EXPECT_NE(scene.FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneTest, InstanceIdsFollowCreationOrderInEachRun) {
    const int a = scene.CreateObject("A").GetInstanceID();
    const int b = scene.CreateObject("B").GetInstanceID();
    EXPECT_LT(a, b);
}

// The managers' Instance: who holds the slot, on-demand creation, and replacement after destruction.
#include "common/GenericSingleton.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Takes its slot in its creation step, as most managers do.
class PoolLike : public GenericSingleton<PoolLike> {};

PoolLike& AddManager(const char* name, bool active = true) {
    GameObject& go = scene().CreateObject(name);
    go.SetActive(active);
    return go.AddComponent<PoolLike>();
}

TEST(GenericSingleton, FirstCreatedManagerKeepsTheSlot) {
    Engine engine{EngineOptions{.seed = 1}};
    PoolLike& first = AddManager("First");
    PoolLike& second = AddManager("Second");
    EXPECT_EQ(&PoolLike::Instance(), &first);
    // Even once the first is deactivated, the live slot keeps answering with it.
    first.gameObject().SetActive(false);
    EXPECT_EQ(&PoolLike::Instance(), &first);
    EXPECT_TRUE(second.gameObject().activeSelf());
}

TEST(GenericSingleton, MissingManagerIsMadeOnceUnderItsClassName) {
    Engine engine{EngineOptions{.seed = 1}};
    PoolLike& made = PoolLike::Instance();
    EXPECT_EQ(made.gameObject().name(), "PoolLike");
    EXPECT_EQ(&PoolLike::Instance(), &made);
    EXPECT_EQ(engine.scene().rootCount(), 1u);
}

TEST(GenericSingleton, ManagerOnInactiveObjectIsNotFound) {
    Engine engine{EngineOptions{.seed = 1}};
    PoolLike& hidden = AddManager("Hidden", false);
    PoolLike& made = PoolLike::Instance();
    EXPECT_NE(&made, &hidden);
    EXPECT_EQ(made.gameObject().name(), "PoolLike");
}

TEST(GenericSingleton, DestroyedManagerIsReplaced) {
    Engine engine{EngineOptions{.seed = 1}};
    PoolLike& first = AddManager("First");
    PoolLike& second = AddManager("Second");
    ASSERT_EQ(&PoolLike::Instance(), &first);

    engine.scene().Destroy(first.gameObject());
    engine.Step();
    EXPECT_EQ(&PoolLike::Instance(), &second);  // found by the scene search

    engine.scene().Destroy(second.gameObject());
    engine.Step();
    EXPECT_EQ(PoolLike::Instance().gameObject().name(), "PoolLike");  // none left: made anew
}

TEST(GenericSingleton, CellIsEmptyAfterSceneLoad) {
    Engine engine{EngineOptions{.seed = 1}};
    engine.RegisterScene(0, [](Scene&) { AddManager("Authored"); });
    engine.LoadScene(0);
    const int before = PoolLike::Instance().GetInstanceID();

    engine.LoadScene(0);
    EXPECT_NE(PoolLike::Instance().GetInstanceID(), before);
    EXPECT_EQ(PoolLike::Instance().gameObject().name(), "Authored");
    EXPECT_EQ(engine.scene().rootCount(), 1u);  // the new scene's manager, not a made one
}

}  // namespace

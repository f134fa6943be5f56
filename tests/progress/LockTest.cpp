// Locks: paid or reached openings, remembered in stored settings across scene builds.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "play/LevelController.h"
#include "progress/ProgressStore.h"
#include "progress/CoinLock.h"
#include "progress/LevelLock.h"

namespace {

// These tests open a coin lock and a level lock and check the effect in three places: the lock
// itself, its game object and the stored setting under its id. The fixture registers a scene
// builder, so LoadScene(0) can rebuild the managers and both locks at will, and only the stored
// settings carry over from one build to the next. Coins and levels are set through ProgressStore;
// the coin lock then opens on Unlock, the level lock on a level start.
constexpr int kCoinLockId = 7;
constexpr int kLevelLockId = 8;

// A scene of the managers the locks talk to, a coin lock of 200 and a level lock opening at level 3.
class Locks : public ::testing::Test {
protected:
    Locks() {
        engine.RegisterScene(0, [](engine::Scene& scene) {
            scene.CreateObject("DataManager").AddComponent<ProgressStore>();
            scene.CreateObject("MealtideGame").AddComponent<LevelController>();
            // The ids and the target are set inside the template, before the locks' creation code
            // runs, because that code looks up the stored state by id and writes the target into
            // the label.
            scene.Instantiate({"Locks", [](engine::GameObject& root) {
                                   auto& coin = root.scene().CreateObject("CoinLock", &root).AddComponent<CoinLock>();
                                   coin.MyID = kCoinLockId;
                                   engine::GameObject& cover = root.scene().CreateObject("LevelLock", &root);
                                   auto& level = cover.AddComponent<LevelLock>();
                                   level.MyID = kLevelLockId;
                                   level.TargetLevel = 3;
                                   level.levelText = &cover.AddComponent<engine::TextMesh>();
                               }});
        });
        engine.LoadScene(0);
    }

    // Looked up anew on each call, because LoadScene replaces the objects. The true includes
    // inactive ones, without which an opened lock could not be found.
    CoinLock& coinLock() const { return *engine::scene().FindObjectsOfType<CoinLock>(true).at(0); }
    LevelLock& levelLock() const { return *engine::scene().FindObjectsOfType<LevelLock>(true).at(0); }
    static LevelController& game() { return LevelController::Instance(); }
    static ProgressStore& data() { return ProgressStore::Instance(); }
    // A lock that has never been opened has no entry and reads as 0.
    static int Stored(int id) { return engine::settings().GetInt("Lock_" + std::to_string(id), 0); }

    engine::Engine engine{engine::EngineOptions{.seed = 1}};
};

// One coin short leaves lock and coins alone, the exact price leaves 0, and 450 leaves 250.
TEST_F(Locks, CoinLockOpensOnlyWhenThePriceCanBePaid) {
    const struct {
        int coins;
        bool opens;
        int coinsAfter;
    } cases[] = {{199, false, 199}, {200, true, 0}, {450, true, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // Clearing has to come before loading, since a lock reads its stored state at creation.
        // Otherwise the lock opened with 200 coins would already be open in the case of 450.
        engine.settings().DeleteAll();
        engine.LoadScene(0);
        data().Coin(c.coins);
        coinLock().Unlock();
        EXPECT_EQ(data().Coin(), c.coinsAfter);
        EXPECT_EQ(coinLock().IsLock(), !c.opens);
        EXPECT_EQ(coinLock().gameObject().activeSelf(), !c.opens);
        EXPECT_EQ(Stored(kCoinLockId), c.opens ? 1 : 0);
    }
}

TEST_F(Locks, LevelLockOpensAtTheLevelStartThatReachesItsLevel) {
    EXPECT_EQ(levelLock().levelText->text, "LVL 3");
    EXPECT_EQ(game().onStartLevel.count(), 1u);  // a closed lock listens to level starts

    data().LevelGame(1);  // shown as level 2
    game().onStartLevel.Invoke();
    EXPECT_TRUE(levelLock().IsLock());
    EXPECT_TRUE(levelLock().gameObject().activeSelf());

    // Stored levels count from 0, so 2 is shown as level 3 and meets the target.
    data().LevelGame(2);  // nothing happens until a level starts
    EXPECT_TRUE(levelLock().IsLock());
    game().onStartLevel.Invoke();
    EXPECT_FALSE(levelLock().IsLock());
    EXPECT_FALSE(levelLock().gameObject().activeSelf());
    EXPECT_EQ(Stored(kLevelLockId), 1);
    EXPECT_EQ(game().onStartLevel.count(), 0u);  // an opened one no longer listens
}

// The level compared is the stored one plus 1, which does not fit an int for 2147483647. The
// second row meets its target exactly and the third stays one level short.
TEST_F(Locks, LevelLocksCompareAtTheLargestLevelsWithoutOverflow) {
    const struct {
        int storedLevel, target;
        bool opens;
    } cases[] = {{2147483647, 3, true}, {2147483646, 2147483647, true}, {2147483645, 2147483647, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.storedLevel << " against " << c.target);
        engine.settings().DeleteAll();
        engine.LoadScene(0);
        // Changing the target after creation works because it is read when the level starts.
        levelLock().TargetLevel = c.target;
        data().LevelGame(c.storedLevel);
        game().onStartLevel.Invoke();
        EXPECT_EQ(levelLock().IsLock(), !c.opens);
    }
}

TEST_F(Locks, OpenedLocksAreHiddenFromCreationInALaterSceneBuild) {
    data().Coin(200);
    coinLock().Unlock();
    data().LevelGame(2);
    game().onStartLevel.Invoke();

    // Builds new lock objects, so what hides them can come only from the stored settings.
    engine.LoadScene(0);
    EXPECT_FALSE(coinLock().gameObject().activeSelf());
    EXPECT_FALSE(levelLock().gameObject().activeSelf());
    // A level lock that is already open at creation does not subscribe to level starts.
    EXPECT_EQ(game().onStartLevel.count(), 0u);
    EXPECT_EQ(Stored(kCoinLockId), 1);
    EXPECT_EQ(Stored(kLevelLockId), 1);

    engine.settings().DeleteAll();  // only clearing all stored settings closes them again
    engine.LoadScene(0);
    EXPECT_TRUE(coinLock().gameObject().activeSelf());
    EXPECT_TRUE(levelLock().gameObject().activeSelf());
}

}  // namespace

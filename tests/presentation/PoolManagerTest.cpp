// The pool: copies made on the first frame, growth when all are in use, several records of one key,
// and the take-back at every level start.
#include "presentation/PoolManager.h"

#include <gtest/gtest.h>

#include "support/ShelfFixture.h"

namespace {

using Key = PoolManager::NameObject;

// These tests drive the pool through the shared fixture: one engine step makes the copies,
// GetObject hands them out by key, and RefreshAll, RefreshItem or a level start takes them back. A
// copy comes out inactive, and the caller's SetActive(true) is what marks it as in use, so a test
// that wants distinct copies must activate each one before asking again. ExpectAllFree holds the
// condition every take-back must restore: inactive, and parented under the record's own parent.
class PoolManagerTest : public ShelfFixture {
protected:
    // An empty list passes without checking anything, so this proves something only once the
    // copies have been made.
    static void ExpectAllFree(const PoolManager::ObjectPool& record) {
        for (const auto& copy : record.listObject) {
            EXPECT_FALSE(copy->activeSelf());
            EXPECT_EQ(copy->parent(), record.parent.get());
        }
    }
};

TEST_F(PoolManagerTest, FirstFrameMakesTenFreeCopiesPerRecord) {
    // Runs before the step on purpose: setting up the pool alone must leave every list empty.
    for (const auto& record : pool->ObjectPools) EXPECT_TRUE(record.listObject.empty());
    engine.Step();
    for (const auto& record : pool->ObjectPools) {
        ASSERT_TRUE(record.parent);
        EXPECT_EQ(record.parent->name(), PoolManager::NameOf(record.nameObject));
        EXPECT_EQ(record.parent->parent(), &pool->gameObject());
        EXPECT_EQ(record.listObject.size(), 10u);
        ExpectAllFree(record);
    }
    // The loop compares names with NameOf itself; this literal pins down what NameOf returns for
    // one key.
    EXPECT_EQ(pool->ObjectPools[1].parent->name(), "Effect_SmokeBurst");
}

TEST_F(PoolManagerTest, EleventhRequestInUseGrowsThePoolForGood) {
    engine.Step();
    const auto& record = pool->ObjectPools[0];
    std::vector<engine::GameObject*> taken;
    // Requests 0 to 9 use up the ten copies of the first frame, so request 10 finds none free and
    // has to make one.
    for (int i = 0; i < 11; ++i) {
        engine::GameObject* copy = pool->GetObject(Key::FoodItem);
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->activeSelf()) << "handed out inactive";
        copy->SetActive(true);
        taken.push_back(copy);
    }
    EXPECT_EQ(record.listObject.size(), 11u);
    EXPECT_EQ(taken[10], record.listObject[10].get());
    EXPECT_EQ(taken[10]->parent(), record.parent.get());

    pool->RefreshAll();
    ExpectAllFree(record);
    for (int i = 0; i < 11; ++i) pool->GetObject(Key::FoodItem)->SetActive(true);
    EXPECT_EQ(record.listObject.size(), 11u) << "the grown copy is reused, not made again";
}

TEST_F(PoolManagerTest, LaterRecordServesWhileTakeBackCoversEveryRecordOfTheKey) {
    // Added before the first frame, so that this second FoodItem record gets its copies along with
    // the others.
    pool->ObjectPools.push_back(Record(Key::FoodItem, FoodItemTemplate()));
    engine.Step();
    const auto& earlier = pool->ObjectPools[0];
    const auto& later = pool->ObjectPools[2];
    engine::GameObject* served = pool->GetObject(Key::FoodItem);
    EXPECT_EQ(served, later.listObject[0].get());

    auto& elsewhere = engine::scene().CreateObject("Elsewhere");
    elsewhere.transform().SetPosition({3, 0, 0});
    // GetObject serves this key from the later record only, so a copy of the earlier one is picked
    // by hand to show that RefreshItem reaches both.
    for (engine::GameObject* copy : {served, earlier.listObject[4].get()}) {
        copy->SetParent(&elsewhere, false);
        copy->SetActive(true);
    }
    pool->RefreshItem(Key::FoodItem);
    ExpectAllFree(earlier);
    ExpectAllFree(later);
    EXPECT_TRUE(engine::VectorsEqual(served->transform().position(), {3, 0, 0})) << "taken back where it stands";
}

TEST_F(PoolManagerTest, UnknownKeyGivesNothingAndMakesNothing) {
    engine.Step();
    // Equal counts before and after show that a missed key does not create an object on the way to
    // returning null.
    const int objects = engine::Object::LiveObjectCount();
    EXPECT_EQ(pool->GetObject(Key::Effect_CubeBreak), nullptr);
    EXPECT_EQ(pool->GetObject(Key::Effect_Splash), nullptr);
    EXPECT_EQ(engine::Object::LiveObjectCount(), objects);
}

TEST_F(PoolManagerTest, LevelStartTakesBackEveryCopyWhileThePoolIsActive) {
    engine.Step();
    const auto useOneOfEach = [&] {
        for (Key key : {Key::FoodItem, Key::Effect_SmokeBurst}) {
            engine::GameObject* copy = pool->GetObject(key);
            // Detaching the copy means the take-back has to restore the parent as well as switch
            // the copy off.
            copy->SetParent(nullptr);
            copy->SetActive(true);
        }
    };
    useOneOfEach();
    game->onStartLevel.Invoke();
    for (const auto& record : pool->ObjectPools) ExpectAllFree(record);

    // Deactivating the pool drops its subscription and reactivating adds it back, so the count
    // goes 1, 0, 1 and never piles up.
    pool->gameObject().SetActive(false);
    EXPECT_EQ(game->onStartLevel.count(), 0u);
    pool->gameObject().SetActive(true);
    EXPECT_EQ(game->onStartLevel.count(), 1u) << "one subscription however often it is re-enabled";
    useOneOfEach();
    game->onStartLevel.Invoke();
    for (const auto& record : pool->ObjectPools) ExpectAllFree(record);
}

}  // namespace

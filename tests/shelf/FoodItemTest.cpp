// The food item: colouring a reused copy, standing on a place, gliding to another, and being taken.
#include "shelf/FoodItem.h"

#include <gtest/gtest.h>

#include "support/ShelfFixture.h"

namespace {

class FoodItemTest : public ShelfFixture {
protected:
    // One step runs before each test body, so the scene has been through a frame before a copy is
    // taken from the pool.
    FoodItemTest() { engine.Step(); }

    FoodItem& TakeCopy() { return *pool->GetObject(PoolManager::NameObject::FoodItem)->GetComponent<FoodItem>(); }
    // The place starts with no item. A test that needs the link from place to item sets place.item
    // itself before calling Activate.
    ShelfPlace& NewPlace(const engine::Vec3& position, const engine::Vec3& euler = {0, 0, 0}) {
        auto& go = engine::scene().CreateObject("Place");
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<ShelfPlace>();
    }
    // The children's own flags are read, so the check does not depend on whether their parents are
    // active.
    static void ExpectShows(const FoodItem& item, int color) {
        EXPECT_FALSE(item.modelTypeArray[0]->activeSelf());
        const engine::GameObject& shown = *item.modelTypeArray[1];
        EXPECT_TRUE(shown.activeSelf());
        for (size_t i = 0; i < shown.childCount(); ++i) EXPECT_EQ(shown.child(i).activeSelf(), int(i) == color) << i;
    }
};

TEST_F(FoodItemTest, ColouringShowsOnlyThatChildOfTheSecondVariant) {
    FoodItem& item = TakeCopy();
    // A copy that has shown other colours, on the shelf and in a customer's hands.
    const struct {
        bool onHand;
        int color;
    } cases[] = {{false, 8}, {true, 0}, {false, 4}, {true, 4}};
    // One copy goes through all the cases in order, so colours left on by an earlier case would
    // show up. The last two cases both use colour 4, first on the shelf and then in hand, so a
    // colour must also come back after Hide.
    ShelfPlace& place = NewPlace({0, 0, 0});
    for (const auto& c : cases) {
        if (c.onHand)
            item.ShowInHand(c.color);
        else
            item.Activate(place, c.color);
        EXPECT_EQ(item.colorNumber, c.color);
        EXPECT_TRUE(item.gameObject().activeInHierarchy());
        ExpectShows(item, c.color);
        item.Hide();
    }
}

TEST_F(FoodItemTest, ReusedCopyStandsOnItsPlaceWithFlagsClear) {
    FoodItem& item = TakeCopy();
    // Flags, position and rotation are spoiled first, so the checks below can't pass on values the
    // copy merely started with.
    item.isMoving = item.isClaimed = true;
    item.transform().SetPosition({5, 5, 5});
    item.transform().SetEulerAngles({10, 20, 30});
    ShelfPlace& place = NewPlace({1, 0, 2}, {0, 90, 0});
    place.item = &item;
    item.Activate(place, 2);
    EXPECT_FALSE(item.IsBusy());
    EXPECT_EQ(item.place, &place);
    EXPECT_EQ(item.gameObject().parent(), &place.gameObject());
    EXPECT_EQ(item.transform().localPosition(), engine::Vec3(0, 0, 0));
    // The place is turned by 90 degrees, so zero local angles mean the item has taken on the
    // place's rotation.
    EXPECT_TRUE(engine::VectorsEqual(item.transform().localEulerAngles(), {0, 0, 0}));
}

TEST_F(FoodItemTest, GlideBelongsToTheNewPlaceAtOnceAndEndsOnIt) {
    FoodItem& item = TakeCopy();
    ShelfPlace& from = NewPlace({0, 0, 1.1f});
    ShelfPlace& to = NewPlace({0, 0, 0.3f}, {0, 90, 0});
    from.item = &item;
    item.Activate(from, 3);

    item.GlideTo(to, 0.5f);
    EXPECT_EQ(to.item, &item);
    EXPECT_FALSE(from.item);
    EXPECT_EQ(item.place, &to);
    EXPECT_EQ(item.gameObject().parent(), &to.gameObject());
    // Only the ownership has changed so far. The item keeps its world position under the new
    // parent, which is where the glide starts.
    EXPECT_TRUE(engine::VectorsEqual(item.transform().position(), {0, 0, 1.1f}));
    EXPECT_TRUE(item.IsBusy());

    // One frame short of half a second the item must still be moving. The next step has to clear
    // the flag and set the item exactly on its place.
    StepFrames(FramesOf(0.5) - 1);
    EXPECT_TRUE(item.isMoving);
    engine.Step();
    EXPECT_FALSE(item.isMoving);
    EXPECT_EQ(item.transform().localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_TRUE(engine::VectorsEqual(item.transform().localEulerAngles(), {0, 0, 0}));
}

TEST_F(FoodItemTest, TakenItemLeavesItsPlaceWithSmokeTowardTheCustomer) {
    FoodItem& item = TakeCopy();
    ShelfPlace& place = NewPlace({1.5f, 0.25f, 1.1f});
    place.item = &item;
    item.Activate(place, 1);

    item.Release();
    EXPECT_FALSE(place.item);
    EXPECT_FALSE(item.place);
    EXPECT_FALSE(item.gameObject().activeSelf());
    EXPECT_EQ(item.gameObject().parent(), nullptr);

    const engine::GameObject& smoke = *pool->ObjectPools[1].listObject.front();
    EXPECT_TRUE(smoke.activeInHierarchy());
    // The smoke keeps the place's x and y and stands 0.5 lower in z: 1.1 - 0.5 = 0.6.
    EXPECT_TRUE(engine::VectorsEqual(smoke.transform().position(), {1.5f, 0.25f, 0.6f}));
}

}  // namespace

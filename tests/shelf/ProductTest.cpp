// The food item: colouring a reused copy, standing on a place, gliding to another, and being taken.
#include "shelf/Product.h"

#include <gtest/gtest.h>

#include "support/ShelfFixture.h"

namespace {

// Takes one item from the pool and drives it by hand through its life: coloured, stood on a place,
// moved to another, released. The places are bare objects made by the test, with no column behind
// them, so nothing but the test moves the item. An item and its place point at each other, and the
// tests check both directions along with the scene parent. Frames are stepped only for the glide;
// the other changes are checked right after the call.
class ProductTest : public ShelfFixture {
protected:
    // The base fixture is constructed first, so this frame runs on its finished scene before a
    // test takes a copy from the pool.
    ProductTest() { engine.Step(); }

    Product& TakeCopy() { return *pool->GetObject(PoolManager::NameObject::Product)->GetComponent<Product>(); }
    ProductSlot& NewPlace(const engine::Vec3& position, const engine::Vec3& euler = {0, 0, 0}) {
        auto& go = engine::scene().CreateObject("Place");
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<ProductSlot>();
    }
    // Looks at each object's own active flag, so a child wrongly left on is noticed whatever its
    // parents do. For colour 4, child 4 of the second variant must be on and its siblings off.
    static void ExpectShows(const Product& item, int color) {
        EXPECT_FALSE(item.modelTypeArray[0]->activeSelf());
        const engine::GameObject& shown = *item.modelTypeArray[1];
        EXPECT_TRUE(shown.activeSelf());
        for (size_t i = 0; i < shown.childCount(); ++i) EXPECT_EQ(shown.child(i).activeSelf(), int(i) == color) << i;
    }
};

TEST_F(ProductTest, ColouringShowsOnlyThatChildOfTheSecondVariant) {
    Product& item = TakeCopy();
    // A copy that has shown other colours, on the shelf and in a customer's hands.
    const struct {
        // The rows run on the same copy, so each colour must clear the one before. The last two
        // repeat colour 4 to show that Hide does not keep it from being shown again.
        bool onHand;
        int color;
    } cases[] = {{false, 8}, {true, 0}, {false, 4}, {true, 4}};
    ProductSlot& place = NewPlace({0, 0, 0});
    for (const auto& c : cases) {
        if (c.onHand)
            item.ActiveOnHandHuman(c.color);
        else
            item.Active(place, c.color);
        EXPECT_EQ(item.colorNumber, c.color);
        EXPECT_TRUE(item.gameObject().activeInHierarchy());
        ExpectShows(item, c.color);
        item.Hide();
    }
}

TEST_F(ProductTest, ReusedCopyStandsOnItsPlaceWithFlagsClear) {
    Product& item = TakeCopy();
    // Flags and pose are spoiled on purpose; a fresh copy might pass the checks below without
    // Active resetting anything.
    item.isAnimate = item.isWaitRelease = true;
    item.transform().SetPosition({5, 5, 5});
    item.transform().SetEulerAngles({10, 20, 30});
    ProductSlot& place = NewPlace({1, 0, 2}, {0, 90, 0});
    // The test sets the place's side of the link itself; the checks after Active look at the
    // item's side.
    place.product = &item;
    item.Active(place, 2);
    EXPECT_FALSE(item.IsBusy());
    EXPECT_EQ(item.productSlot, &place);
    EXPECT_EQ(item.gameObject().parent(), &place.gameObject());
    EXPECT_EQ(item.transform().localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_TRUE(engine::VectorsEqual(item.transform().localEulerAngles(), {0, 0, 0}));
}

TEST_F(ProductTest, GlideBelongsToTheNewPlaceAtOnceAndEndsOnIt) {
    Product& item = TakeCopy();
    ProductSlot& from = NewPlace({0, 0, 1.1f});
    ProductSlot& to = NewPlace({0, 0, 0.3f}, {0, 90, 0});
    from.product = &item;
    item.Active(from, 3);

    item.ChangeProductSlot(to, 0.5f);
    EXPECT_EQ(to.product, &item);
    EXPECT_FALSE(from.product);
    EXPECT_EQ(item.productSlot, &to);
    EXPECT_EQ(item.gameObject().parent(), &to.gameObject());
    // The parent has changed but the world position has not: the item still stands at z 1.1, with
    // 0.8 to go to the new place at 0.3.
    EXPECT_TRUE(engine::VectorsEqual(item.transform().position(), {0, 0, 1.1f}));
    EXPECT_TRUE(item.IsBusy());

    // One frame short of 0.5 s the item still counts as moving; the next step must end the glide
    // exactly on the place, turned with it by 90 degrees.
    StepFrames(FramesOf(0.5) - 1);
    EXPECT_TRUE(item.isAnimate);
    engine.Step();
    EXPECT_FALSE(item.isAnimate);
    EXPECT_EQ(item.transform().localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_TRUE(engine::VectorsEqual(item.transform().localEulerAngles(), {0, 0, 0}));
}

TEST_F(ProductTest, TakenItemLeavesItsPlaceWithSmokeTowardTheCustomer) {
    Product& item = TakeCopy();
    ProductSlot& place = NewPlace({1.5f, 0.25f, 1.1f});
    place.product = &item;
    item.Active(place, 1);

    item.Release();
    EXPECT_FALSE(place.product);
    EXPECT_FALSE(item.productSlot);
    EXPECT_FALSE(item.gameObject().activeSelf());
    EXPECT_EQ(item.gameObject().parent(), nullptr);

    // The second pool holds the smoke. It appears at the item's old position moved by -0.5 along
    // z, from 1.1 to 0.6, with x and y unchanged.
    const engine::GameObject& smoke = *pool->ObjectPools[1].listObject.front();
    EXPECT_TRUE(smoke.activeInHierarchy());
    EXPECT_TRUE(engine::VectorsEqual(smoke.transform().position(), {1.5f, 0.25f, 0.6f}));
}

}  // namespace

// A customer's life after its tap, on the fixed step: its walk off the board and to its spot, the
// fetching of its three items, and its leaving.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "support/PlayFixture.h"

namespace {

using engine::Vec3;
using F = BoardFixture;

class Customers : public PlayFixture {
protected:
    static size_t Held(const Customer& customer) {
        size_t held = 0;
        for (const auto& item : customer.heldItems) held += item->gameObject().activeSelf() ? 1 : 0;
        return held;
    }
    static bool Moving(const Customer& customer) {
        const bool moving = customer.customerAnimator->isMoving;
        EXPECT_EQ(customer.customerAnimator->animator->GetBool("IsMoving"), moving);
        return moving;
    }
    static float WalkSeconds(const Vec3& from, const Vec3& to) { return glm::distance(from, to) * 0.25f; }
    Vec3 SpotPosition(size_t index) const { return Spot(index).transform().position(); }
    FoodItem* ItemAt(size_t column, size_t place) const {
        return shelf->columns.at(column)->places.at(place)->item.get();
    }
};

// The cells with two customers of colour 1 and one of colour 2 queued behind the first, who stay on
// the board and eat the rest of the supply.
std::vector<CellData> WithCustomersBehind(std::vector<CellData> cells) {
    for (const auto& [z, colour] : {std::pair{-4.0f, 1}, {-5.0f, 1}, {-6.0f, 2}}) cells.push_back(F::CellRecord(0, z, {colour}));
    return cells;
}

// Three items each for a customer of colour 0 and one of colour 1, the colour-0 ones all behind the
// fronts of the first two columns (the third stays empty).
const std::vector<int32_t> kColourOneInFront = {1, 0, 0, 1, 0, 1};

TEST_F(Customers, WalkTheirWayAtAQuarterSecondPerCellThenToTheirSpot) {
    const struct {
        const char* name;
        LevelData level;
        Vec3 tapped;
        Vec3 exit;
        int cellsAfterOwn;
    } cases[] = {
        {"standing in the exit row", Level({F::CellRecord(0, -3, {0}), F::CellRecord(0, -4, {1})}, kColourOneInFront), {0, 0, -3},
         {0, 0, -3}, 0},
        {"round an occupied exit cell",
         Level({F::CellRecord(0, -3, {1}), F::CellRecord(1, -3), F::CellRecord(0, -4, {0}), F::CellRecord(1, -4)}, kColourOneInFront),
         {0, 0, -4},
         {1, 0, -3},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayLevel(c.level);  // only colour 1 at the fronts: nothing to fetch
        const engine::Ref<Customer> customer = Tap(c.tapped.x, c.tapped.z);
        ASSERT_TRUE(customer);
        EXPECT_EQ(Spot(0).customer, customer);  // claimed within the tap
        EXPECT_EQ(Spot(0).customerIcon->color, references.spotIconColors[0]);
        EXPECT_TRUE(Moving(*customer));
        EXPECT_FALSE(customer->IsStuck());

        // A walk of no cells still waits out its zero seconds: the customer goes on next frame.
        const int pathFrames = c.cellsAfterOwn == 0 ? 1 : FramesOf(0.25 * c.cellsAfterOwn);
        if (c.cellsAfterOwn > 0) {
            EXPECT_EQ(FramesUntil([&] { return At(*customer, c.exit); }), pathFrames);
        }
        const int spotFrames = FramesOf(WalkSeconds(c.exit, SpotPosition(0)));
        EXPECT_EQ(FramesUntil([&] { return At(*customer, SpotPosition(0)); }),
                  c.cellsAfterOwn == 0 ? pathFrames + spotFrames : spotFrames);
        EXPECT_FALSE(Moving(*customer));
        EXPECT_TRUE(customer->IsStuck());  // still, and no item of its colour at the front

        // Waiting, it asks the shelf every frame, each time starting a new turn towards the board.
        StepFrames(FramesOf(1));
        EXPECT_TRUE(engine::VectorsEqual(customer->transform().forward(), {0, 0, -1}));
        EXPECT_TRUE(At(*customer, SpotPosition(0)));
    }
}

TEST_F(Customers, StopThreeQuartersOfAUnitBeforeAnItemAndGoStraightOnToTheNextFront) {
    // Colour 0 at the front of the first two columns (x = -1.5 and 0, front places at z = 0.3).
    PlayLevel(Level(WithCustomersBehind({F::CellRecord(0, -3, {0})}), {0, 1, 1, 0, 1, 1, 2, 2, 2, 0, 1, 1}));
    const engine::Ref<Customer> customer = Tap(0, -3);
    const Vec3 first = shelf->FrontItemOfColor(0)->transform().position();
    ASSERT_EQ(first, Vec3(-1.5f, 0, 0.3f));
    const Vec3 firstStand{first.x, 0, first.z - 0.75f};  // on the board's side, at its own height
    ASSERT_GT(FramesUntil([&] { return Held(*customer) == 1; }), 0);
    EXPECT_TRUE(At(*customer, firstStand));

    // The next front item of its colour is claimed at once and walked to in a straight line,
    // never back by the spot.
    const engine::Ref<FoodItem> second = shelf->FrontItemOfColor(0);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isClaimed);
    const Vec3 secondStand{0, 0, second->transform().position().z - 0.75f};
    int frames = 0;
    while (Held(*customer) == 1 && frames < 120) {
        engine.Step();
        ++frames;
        const Vec3 at = customer->transform().position();
        EXPECT_NEAR(at.z, firstStand.z, 1e-5f) << "frame " << frames;
        EXPECT_TRUE(at.x >= firstStand.x - 1e-5f && at.x <= secondStand.x + 1e-5f) << "frame " << frames;
    }
    EXPECT_EQ(Held(*customer), 2u);
    EXPECT_EQ(frames, FramesOf(WalkSeconds(firstStand, secondStand)));
    EXPECT_TRUE(At(*customer, secondStand));
}

TEST_F(Customers, NeverFetchAnItemStillGlidingToTheFront) {
    // The first column holds colour 0 at its front and middle: the middle one glides forward
    // (0.5 s) after the first is taken, while the customer is back on its spot.
    PlayLevel(Level(WithCustomersBehind({F::CellRecord(0, -3, {0})}), {0, 0, 1, 1, 1, 1, 2, 2, 2, 0, 1, 1}));
    const engine::Ref<FoodItem> glider = ItemAt(0, 1);
    const engine::Ref<Customer> customer = Tap(0, -3);
    ASSERT_GT(FramesUntil([&] { return Held(*customer) == 1; }), 0);

    int glidingWhileWaiting = 0;
    const int frames = FramesUntil([&] {
        EXPECT_FALSE(glider->isMoving && glider->isClaimed) << "claimed while gliding";
        if (glider->isMoving && At(*customer, SpotPosition(0))) ++glidingWhileWaiting;
        return glider->isClaimed;
    });
    ASSERT_GT(frames, 0);
    EXPECT_GT(glidingWhileWaiting, 0);  // it stood waiting while the item could be seen at the front
    EXPECT_FALSE(glider->isMoving);
}

TEST_F(Customers, OfOneColourNeverFetchTheSameItem) {
    // Colour 0 only at the front and middle of the third column (x = 1.5) at first; the customers
    // of colours 1 and 2 behind stay on the board.
    PlayLevel(Level({F::CellRecord(0, -3, {0}), F::CellRecord(1, -3, {0}), F::CellRecord(0, -4, {1}), F::CellRecord(1, -4, {2}), F::CellRecord(0, -5, {2})},
                    {1, 1, 1, 2, 2, 2, 0, 0, 2, 0, 0, 0, 0, 2, 2}));
    const engine::Ref<Customer> first = Tap(0, -3);
    const engine::Ref<Customer> second = Tap(1, -3);
    const engine::Ref<FoodItem> front = shelf->FrontItemOfColor(0);
    ASSERT_TRUE(front);

    // The first on its spot claims the front item; the second, a frame behind, waits without being stuck.
    ASSERT_GT(FramesUntil([&] { return At(*second, SpotPosition(1)); }), 0);
    EXPECT_TRUE(front->isClaimed);
    EXPECT_TRUE(Moving(*first));
    EXPECT_FALSE(second->IsStuck());

    ASSERT_GT(FramesUntil([&] { return Held(*first) == 1; }), 0);
    EXPECT_FALSE(front->gameObject().activeSelf());  // released to the pool
    EXPECT_EQ(Held(*second), 0u);
    EXPECT_TRUE(At(*second, SpotPosition(1)));

    // The next colour-0 item glides to the front; the second customer takes it.
    ASSERT_GT(FramesUntil([&] { return Held(*second) == 1; }), 0);
    EXPECT_EQ(Held(*first), 1u);
    EXPECT_EQ(second->heldCountText->text, "1");
}

TEST_F(Customers, LeaveAfterTheirThirdItem) {
    // The first column's three colour-0 items, and a fourth at the first refill of its back place for
    // the second colour-0 customer, who stays on the board with those of colours 1 and 2.
    PlayLevel(Level({F::CellRecord(0, -3, {0}), F::CellRecord(0, -4, {0}), F::CellRecord(0, -5, {1}), F::CellRecord(0, -6, {2})},
                    {0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0}));
    const engine::Ref<Customer> customer = Tap(0, -3);
    EXPECT_FALSE(customer->heldCountText->gameObject().activeSelf());

    ASSERT_GT(FramesUntil([&] { return Held(*customer) == 1; }), 0);
    EXPECT_TRUE(customer->heldCountText->gameObject().activeSelf());
    EXPECT_EQ(customer->heldCountText->text, "1");
    EXPECT_EQ(customer->customerAnimator->animator->GetFloat("IsHolding"), 1.0f);
    EXPECT_EQ(game->levelData.customerCount, 4);

    ASSERT_GT(FramesUntil([&] { return Held(*customer) == 3; }), 0);
    EXPECT_EQ(customer->heldCountText->text, "3");
    // Counted out and its spot freed at once, before it walks away.
    EXPECT_TRUE(Spot(0).IsEmpty());
    EXPECT_EQ(Spot(0).customerIcon->color, engine::Color::White());
    EXPECT_EQ(game->levelData.customerCount, 3);
    EXPECT_TRUE(Moving(*customer));

    const Vec3 outside = game->pointOutside->transform().position();
    const int outFrames = FramesOf(WalkSeconds(customer->transform().position(), outside));
    EXPECT_EQ(FramesUntil([&] { return !customer; }), outFrames);  // gone on arrival

    const FoodItem* fourth = shelf->FrontItemOfColor(0);
    ASSERT_NE(fourth, nullptr);  // left on the shelf, never claimed
    EXPECT_FALSE(fourth->isClaimed);
    EXPECT_EQ(screens->completeRequests, 0);
}

}  // namespace

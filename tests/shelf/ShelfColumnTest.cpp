// A column's advancing task on the fixed step: when it notices the empty front, how long the glide
// takes, when the back place is refilled, and what keeps it still.
#include "shelf/ShelfColumn.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/ShelfFixture.h"

namespace {

class ShelfColumnTest : public ShelfFixture {};

TEST_F(ShelfColumnTest, TakenFrontAdvancesTheColumnThenRefillsItsBack) {
    StartLevel(0, {1, 2, 3, 4, 4, 4, 5, 5, 5, 6});
    StepFrames(FramesOf(1.53));  // the task is polling
    FoodItem* second = ItemAt(0, 1);
    FoodItem* third = ItemAt(0, 2);
    const engine::Vec3 secondWasAt = second->transform().position();

    ItemAt(0, 0)->Release();
    int frames = 0;
    while (ItemAt(0, 0) != second) {
        engine.Step();
        ASSERT_LE(++frames, FramesOf(0.1)) << "the empty front is noticed within 0.1 s";
    }
    // Both items belong to their new places at once but still stand where they were.
    EXPECT_EQ(ItemAt(0, 1), third);
    EXPECT_EQ(ItemAt(0, 2), nullptr);
    EXPECT_EQ(second->place, &Place(0, 0));
    EXPECT_EQ(second->gameObject().parent(), &Place(0, 0).gameObject());
    EXPECT_TRUE(engine::VectorsEqual(second->transform().position(), secondWasAt));
    EXPECT_TRUE(second->isMoving);

    StepFrames(FramesOf(0.5) - 1);
    EXPECT_TRUE(second->isMoving);
    EXPECT_EQ(ItemAt(0, 2), nullptr);
    engine.Step();  // 0.5 s after the advance began: the glide ends and the back place is refilled
    EXPECT_FALSE(second->isMoving);
    EXPECT_EQ(second->transform().localPosition(), engine::Vec3(0, 0, 0));
    ASSERT_NE(ItemAt(0, 2), nullptr);
    EXPECT_EQ(ItemAt(0, 2)->colorNumber, 6);
    EXPECT_FALSE(ItemAt(0, 2)->isMoving);
    EXPECT_TRUE(shelf->IsSupplyEmpty());

    // The next look at the front comes 0.1 s after the refill.
    ItemAt(0, 0)->Release();
    StepFrames(FramesOf(0.1) - 1);
    EXPECT_EQ(ItemAt(0, 0), nullptr);
    engine.Step();
    EXPECT_EQ(ItemAt(0, 0), third);
    EXPECT_EQ(Colors(1), (std::vector<int>{4, 4, 4})) << "other columns keep still";
}

TEST_F(ShelfColumnTest, ClaimedFrontKeepsTheColumnStill) {
    StartLevel(0, {1, 2, 3, 4, 4, 4, 5, 5, 5, 6, 7});
    StepFrames(FramesOf(1.2));
    ItemAt(0, 0)->isClaimed = true;
    StepFrames(FramesOf(3));
    EXPECT_EQ(Colors(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shelf->supply, (std::vector<int>{6, 7}));
    for (size_t place = 0; place < kPlaces; ++place) EXPECT_FALSE(ItemAt(0, place)->isMoving);
}

TEST_F(ShelfColumnTest, UsedUpSupplyStillMovesItemsForward) {
    StartLevel(0, {1, 2, 3, 4, 4, 4, 5, 5, 5});
    StepFrames(FramesOf(1.2));
    ItemAt(0, 0)->Release();
    StepFrames(FramesOf(1));
    EXPECT_EQ(Colors(0), (std::vector<int>{2, 3, -1}));
    ItemAt(0, 0)->Release();
    StepFrames(FramesOf(1));
    EXPECT_EQ(Colors(0), (std::vector<int>{3, -1, -1}));
}

TEST_F(ShelfColumnTest, ColumnWithoutPlacesLogsWinAndEnds) {
    engine.Step();
    auto& column = engine::scene().CreateObject("Bare").AddComponent<ShelfColumn>();
    engine::LogCapture log;
    column.FillAtStart(*shelf);
    StepFrames(FramesOf(1) - 1);
    EXPECT_FALSE(log.Contains("WIN LEVEL"));
    StepFrames(FramesOf(2));
    EXPECT_EQ(log.Count("WIN LEVEL"), 1);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

}  // namespace

// The shelf: layout by stored level, the initial fill from the supply, and which front item a customer gets.
#include "shelf/Shelf.h"

#include <gtest/gtest.h>

#include "support/ShelfFixture.h"

namespace {

class ShelfTest : public ShelfFixture {};

TEST_F(ShelfTest, StoredLevelChoosesLayout) {
    const struct {
        int level;
        bool size4;
    } cases[] = {{0, false}, {11, false}, {12, true}, {40, true}, {3, false}};
    // The same shelf serves every case. 11 and 12 are the two sides of the change of layout, and
    // the final 3 checks that the shelf also goes back from four columns to three.
    for (const auto& c : cases) {
        StartLevel(c.level, {});
        EXPECT_EQ(shelf->columns, c.size4 ? shelf->columnsOfFour : shelf->columnsOfThree)
            << c.level;
        EXPECT_EQ(shelf->size3->activeSelf(), !c.size4) << c.level;
        EXPECT_EQ(shelf->size4->activeSelf(), c.size4) << c.level;
        // The second layout's columns find their places when first shown.
        for (const auto& column : shelf->columns) EXPECT_EQ(column->places.size(), 3u) << c.level;
    }
}

TEST_F(ShelfTest, NewLevelStopsTheOldLayoutsColumns) {
    // Twenty items outnumber the places of both layouts: three columns hold 9 and leave 11, four
    // hold 12 and leave 8. Columns therefore still have something to refill from when the level
    // changes.
    const std::vector<int> supply(20, 4);
    const struct {
        int from, to;
    } cases[] = {{11, 11}, {11, 12}, {12, 11}};
    for (const auto& c : cases) {
        StartLevel(c.from, supply);
        // This is a copy, because StartLevel changes shelf->columns and the old columns are
        // examined afterwards.
        const auto oldColumns = shelf->columns;
        StepFrames(FramesOf(1.2));
        ItemAt(0, 0)->Release();  // the first column is mid-advance at the switch
        StepFrames(FramesOf(0.2));

        StartLevel(c.to, supply);
        // One task per column of the new layout may run. Going from 11 to 12 that is 4; three
        // surviving old tasks would make it 7.
        EXPECT_EQ(engine.scheduler().runningCount(), shelf->columns.size()) << c.from << "->" << c.to;
        // Without a change of layout the old columns are the ones in use, so they rightly hold
        // items.
        if (c.from == c.to) continue;
        // Two seconds outlast an advance and its refill, so a task that was still alive would have
        // put an item on an old place by now.
        StepFrames(FramesOf(2));
        for (const auto& column : oldColumns)
            for (const auto& place : column->places) EXPECT_FALSE(place->item) << c.from << "->" << c.to;
    }
}

TEST_F(ShelfTest, FillGoesColumnByColumnFrontToBack) {
    // In the expected columns -1 stands for an empty place. With the supply 4, 5, 6, 7 the first
    // column takes three items, the second gets 7 on its front, and the rest stays empty.
    const struct {
        int level;
        std::vector<int> supply;
        std::vector<std::vector<int>> columns;  // colour per place, front first
        std::vector<int> left;
    } cases[] = {
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 2, 1}, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}, {2, 1}},
        {0, {4, 5, 6, 7}, {{4, 5, 6}, {7, -1, -1}, {-1, -1, -1}}, {}},
        {12, {8, 7, 6, 5, 4}, {{8, 7, 6}, {5, 4, -1}, {-1, -1, -1}, {-1, -1, -1}}, {}},
        {0, {}, {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}, {}},
    };
    for (const auto& c : cases) {
        StartLevel(c.level, c.supply);
        ASSERT_EQ(shelf->columns.size(), c.columns.size());
        for (size_t col = 0; col < c.columns.size(); ++col) {
            EXPECT_EQ(Colors(col), c.columns[col]) << "column " << col << " of " << c.supply.size();
            for (size_t place = 0; place < kPlaces; ++place) {
                if (FoodItem* item = ItemAt(col, place)) {
                    EXPECT_EQ(item->place, &Place(col, place));
                    const engine::Vec3 placeAt = Place(col, place).transform().position();
                    EXPECT_TRUE(engine::VectorsEqual(item->transform().position(), placeAt));
                }
            }
        }
        EXPECT_EQ(shelf->supply, c.left);
        EXPECT_EQ(shelf->IsSupplyEmpty(), c.left.empty());
    }
    // The last case left the supply empty, and taking from it then gives -1, the same value as an
    // empty place.
    EXPECT_EQ(shelf->TakeNextColor(), -1);
}

TEST_F(ShelfTest, OnlyFrontItemsAreOfferedFirstColumnFirst) {
    // The columns become 5 7 2, 7 5 5 and 5 1 1, so the fronts are 5, 7 and 5. Colours 2 and 1
    // stand only behind a front and are not found.
    StartLevel(0, {5, 7, 2, 7, 5, 5, 5, 1, 1});
    EXPECT_EQ(shelf->FrontItemOfColor(5), ItemAt(0, 0));
    EXPECT_EQ(shelf->FrontItemOfColor(7), ItemAt(1, 0));  // not the 7 behind the first column's front
    EXPECT_EQ(shelf->FrontItemOfColor(2), nullptr);
    EXPECT_EQ(shelf->FrontItemOfColor(1), nullptr);

    ItemAt(0, 0)->isClaimed = true;
    EXPECT_EQ(shelf->FrontItemOfColor(5), ItemAt(0, 0)) << "a claimed front item is still offered";

    ItemAt(0, 0)->Release();
    FoodItem* moving = ItemAt(0, 1);
    // At 1.1 s the glide has begun but not ended. Both the first and the second column now have a
    // 7 in front.
    StepFrames(FramesOf(1.1));  // the first column's task finds its front empty and advances
    ASSERT_EQ(ItemAt(0, 0), moving);
    ASSERT_TRUE(moving->isMoving);
    EXPECT_EQ(shelf->FrontItemOfColor(7), moving) << "a moving front item is offered, and its column comes first";
}

}  // namespace

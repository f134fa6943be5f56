// The waiting spots in play, who gets a free one, and the loss check on the fixed step.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/PlayFixture.h"

namespace {

using F = BoardFixture;

class WaitingSpots : public PlayFixture {
protected:
    static constexpr uint64_t kCheckFrames = 30;  // the loss check counts every 0.5 s
    static constexpr uint64_t kFailFrames = 120;  // and asks for the failure screen 2 s after a loss

    // Four customers of a colour the shelf never shows, tapped out onto the four open spots.
    std::vector<engine::Ref<Customer>> FillTheOpenSpotsWithCustomersNobodyServes() {
        // The fronts hold the food of the three customers behind them, who stay on the board.
        std::vector<int32_t> supply(9, 4);
        supply.insert(supply.end(), 12, 3);
        PlayLevel(Level({F::CellRecord(0, -3, {3}), F::CellRecord(1, -3, {3}), F::CellRecord(2, -3, {3}), F::CellRecord(3, -3, {3}),
                         F::CellRecord(0, -4, {4}), F::CellRecord(1, -4, {4}), F::CellRecord(2, -4, {4})},
                        supply));
        std::vector<engine::Ref<Customer>> customers;
        for (int x = 0; x < 4; ++x) customers.push_back(Tap(static_cast<float>(x), -3));
        return customers;
    }
    // Steps until every customer is stuck; returns the frame of the loss check's next count, the
    // first to see them all stuck. The check counts every 30 frames from the spots' rebuild, ahead
    // of the customers' tasks in its frame.
    uint64_t FrameOfTheCountThatSeesThemAllStuck(const std::vector<engine::Ref<Customer>>& customers) {
        const int frames = FramesUntil([&] {
            for (const auto& customer : customers)
                if (!customer->IsStuck()) return false;
            return true;
        });
        EXPECT_GT(frames, 0);
        const uint64_t allStuck = engine.time().frameCount();
        return levelStartFrame + kCheckFrames * ((allStuck - levelStartFrame) / kCheckFrames + 1);
    }

    // Indices (in scene order) of the spots in play, in list order.
    std::vector<size_t> InPlay() const {
        std::vector<size_t> indices;
        const std::vector<engine::GameObject*> objects = spotObjects();
        for (const auto& spot : spots->spots)
            for (size_t i = 0; i < objects.size(); ++i)
                if (&spot->gameObject() == objects[i]) indices.push_back(i);
        return indices;
    }
};

TEST_F(WaitingSpots, InPlayAreTheOpenOnesByWorldXAndTheFirstFreeIsTaken) {
    const float xs[] = {1, -2, 0, 0, -1};  // the last spot opens at level 10
    const std::vector<engine::GameObject*> objects = spotObjects();
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->transform().SetPosition({xs[i], 0, kSpotZ});

    const struct {
        int storedLevel;
        std::vector<size_t> inPlay;
    } cases[] = {{8, {1, 2, 3, 0}}, {9, {1, 4, 2, 3, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedLevel);
        PlayLevel(Level({F::CellRecord(0, -3, {0})}), c.storedLevel);
        EXPECT_EQ(InPlay(), c.inPlay);
        const engine::Ref<Customer> customer = Tap(0, -3);
        EXPECT_EQ(Spot(1).customer, customer);  // the smallest x
        EXPECT_EQ(spots->FirstFreeSpot(), spots->spots[1].get());
    }
}

TEST_F(WaitingSpots, FailureFollowsTwoSecondsAfterTheFirstCheckThatFindsEverySpotStuck) {
    const std::vector<engine::Ref<Customer>> customers = FillTheOpenSpotsWithCustomersNobodyServes();
    for (size_t i = 0; i < customers.size(); ++i) {
        EXPECT_EQ(Spot(i).customer, customers[i]);
        EXPECT_FALSE(customers[i]->IsStuck());  // walking: holds its spot but is not stuck
    }
    const uint64_t seen = FrameOfTheCountThatSeesThemAllStuck(customers);
    EXPECT_TRUE(screens->failFrames.empty());
    StepFrames(static_cast<int>(seen + kFailFrames - engine.time().frameCount()) + 60);
    EXPECT_EQ(screens->failFrames, std::vector<uint64_t>{seen + kFailFrames});

    // A retry frees and whitens every spot; the new check finds nobody stuck.
    PlayLevel(Level({F::CellRecord(0, -3, {3})}));
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(Spot(i).IsEmpty());
        EXPECT_EQ(Spot(i).customerIcon->color, engine::Color::White());
    }
    StepFrames(static_cast<int>(kFailFrames) * 2);
    EXPECT_EQ(screens->failFrames.size(), 1u);
}

TEST_F(WaitingSpots, OnceSeenTheLossStandsWhateverHappensDuringTheTwoSeconds) {
    const struct {
        const char* name;
        uint64_t framesAfterTheCount;
        std::function<void(const std::vector<engine::Ref<Customer>>&)> clear;
    } cases[] = {
        {"a spot freed at once", 0, [this](const auto&) { Spot(0).Refresh(); }},
        {"a customer walking just before the screen", kFailFrames - 1,
         [](const auto& customers) { customers[0]->customerAnimator->SetMove(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screens->failFrames.clear();
        const std::vector<engine::Ref<Customer>> customers = FillTheOpenSpotsWithCustomersNobodyServes();
        const uint64_t seen = FrameOfTheCountThatSeesThemAllStuck(customers);
        StepFrames(static_cast<int>(seen + c.framesAfterTheCount - engine.time().frameCount()));
        c.clear(customers);
        StepFrames(static_cast<int>(kFailFrames + kCheckFrames));
        EXPECT_EQ(screens->failFrames, std::vector<uint64_t>{seen + kFailFrames});
    }
}

TEST_F(WaitingSpots, WithNoSpotInPlayFailureFollowsTwoSecondsAfterTheLevelStart) {
    for (engine::GameObject* spot : spotObjects()) spot->SetActive(false);
    PlayLevel(Level({F::CellRecord(0, -3, {0})}));
    EXPECT_TRUE(spots->spots.empty());

    const engine::Ref<Customer> customer = Tap(0, -3);
    EXPECT_EQ(CellAt(0, -3).customer, customer);  // every tap is ignored

    StepFrames(static_cast<int>(levelStartFrame + kFailFrames - engine.time().frameCount()) + 30);
    EXPECT_EQ(screens->failFrames, std::vector<uint64_t>{levelStartFrame + kFailFrames});
}

}  // namespace

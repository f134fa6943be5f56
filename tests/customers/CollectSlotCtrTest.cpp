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
    std::vector<engine::Ref<Human>> FillTheOpenSpotsWithCustomersNobodyServes() {
        // The fronts hold the food of the three customers behind them, who stay on the board.
        std::vector<int32_t> supply(9, 4);
        supply.insert(supply.end(), 12, 3);
        PlayLevel(Level({F::Cell(0, -3, {3}), F::Cell(1, -3, {3}), F::Cell(2, -3, {3}), F::Cell(3, -3, {3}),
                         F::Cell(0, -4, {4}), F::Cell(1, -4, {4}), F::Cell(2, -4, {4})},
                        supply));
        std::vector<engine::Ref<Human>> humans;
        for (int x = 0; x < 4; ++x) humans.push_back(Tap(static_cast<float>(x), -3));
        return humans;
    }
    // Steps until every customer is stuck; returns the frame of the loss check's next count, the
    // first to see them all stuck. The check counts every 30 frames from the spots' rebuild, ahead
    // of the customers' tasks in its frame.
    uint64_t FrameOfTheCountThatSeesThemAllStuck(const std::vector<engine::Ref<Human>>& humans) {
        const int frames = FramesUntil([&] {
            for (const auto& human : humans)
                if (!human->IsStuck()) return false;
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
        for (const auto& spot : spots->collectSlotList)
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
        PlayLevel(Level({F::Cell(0, -3, {0})}), c.storedLevel);
        EXPECT_EQ(InPlay(), c.inPlay);
        const engine::Ref<Human> human = Tap(0, -3);
        EXPECT_EQ(Spot(1).human, human);  // the smallest x
        EXPECT_EQ(spots->GetEmptyCollectSlotAvailable(), spots->collectSlotList[1].get());
    }
}

TEST_F(WaitingSpots, FailureFollowsTwoSecondsAfterTheFirstCheckThatFindsEverySpotStuck) {
    const std::vector<engine::Ref<Human>> humans = FillTheOpenSpotsWithCustomersNobodyServes();
    for (size_t i = 0; i < humans.size(); ++i) {
        EXPECT_EQ(Spot(i).human, humans[i]);
        EXPECT_FALSE(humans[i]->IsStuck());  // walking: holds its spot but is not stuck
    }
    const uint64_t seen = FrameOfTheCountThatSeesThemAllStuck(humans);
    EXPECT_TRUE(screens->failFrames.empty());
    StepFrames(static_cast<int>(seen + kFailFrames - engine.time().frameCount()) + 60);
    EXPECT_EQ(screens->failFrames, std::vector<uint64_t>{seen + kFailFrames});

    // A retry frees and whitens every spot; the new check finds nobody stuck.
    PlayLevel(Level({F::Cell(0, -3, {3})}));
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(Spot(i).IsEmpty());
        EXPECT_EQ(Spot(i).humanIcon->color, engine::Color::White());
    }
    StepFrames(static_cast<int>(kFailFrames) * 2);
    EXPECT_EQ(screens->failFrames.size(), 1u);
}

TEST_F(WaitingSpots, OnceSeenTheLossStandsWhateverHappensDuringTheTwoSeconds) {
    const struct {
        const char* name;
        uint64_t framesAfterTheCount;
        std::function<void(const std::vector<engine::Ref<Human>>&)> clear;
    } cases[] = {
        {"a spot freed at once", 0, [this](const auto&) { Spot(0).Refresh(); }},
        {"a customer walking just before the screen", kFailFrames - 1,
         [](const auto& humans) { humans[0]->humanAnimator->SetMove(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screens->failFrames.clear();
        const std::vector<engine::Ref<Human>> humans = FillTheOpenSpotsWithCustomersNobodyServes();
        const uint64_t seen = FrameOfTheCountThatSeesThemAllStuck(humans);
        StepFrames(static_cast<int>(seen + c.framesAfterTheCount - engine.time().frameCount()));
        c.clear(humans);
        StepFrames(static_cast<int>(kFailFrames + kCheckFrames));
        EXPECT_EQ(screens->failFrames, std::vector<uint64_t>{seen + kFailFrames});
    }
}

TEST_F(WaitingSpots, WithNoSpotInPlayFailureFollowsTwoSecondsAfterTheLevelStart) {
    for (engine::GameObject* spot : spotObjects()) spot->SetActive(false);
    PlayLevel(Level({F::Cell(0, -3, {0})}));
    EXPECT_TRUE(spots->collectSlotList.empty());

    const engine::Ref<Human> human = Tap(0, -3);
    EXPECT_EQ(CellAt(0, -3).human, human);  // every tap is ignored

    StepFrames(static_cast<int>(levelStartFrame + kFailFrames - engine.time().frameCount()) + 30);
    EXPECT_EQ(screens->failFrames, std::vector<uint64_t>{levelStartFrame + kFailFrames});
}

}  // namespace

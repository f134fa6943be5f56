// The waiting spots in play, who gets a free one, and the loss check on the fixed step.
#include <gtest/gtest.h>

#include <vector>

#include "support/PlayFixture.h"

namespace {

using F = BoardFixture;

class WaitingSpots : public PlayFixture {
protected:
    static constexpr uint64_t kCheckFrames = 30;  // the loss check counts every 0.5 s
    static constexpr uint64_t kFailFrames = 120;  // and asks for the failure screen 2 s after a loss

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
    // Four customers of a colour the shelf never shows, one for each open spot.
    PlayLevel(Level({F::Cell(0, -3, {3}), F::Cell(1, -3, {3}), F::Cell(2, -3, {3}), F::Cell(3, -3, {3})}));
    std::vector<engine::Ref<Human>> humans;
    for (int x = 0; x < 4; ++x) humans.push_back(Tap(static_cast<float>(x), -3));
    for (size_t i = 0; i < humans.size(); ++i) {
        EXPECT_EQ(Spot(i).human, humans[i]);
        EXPECT_FALSE(humans[i]->IsStuck());  // walking: holds its spot but is not stuck
    }

    ASSERT_GT(FramesUntil([&] {
                  for (const auto& human : humans)
                      if (!human->IsStuck()) return false;
                  return true;
              }),
              0);
    const uint64_t allStuck = engine.time().frameCount();
    EXPECT_TRUE(screens->failFrames.empty());
    // The check counts every 30 frames from the spots' rebuild, ahead of the customers' tasks in its
    // frame: the first count to find them all stuck is the next one after the last stopped.
    const uint64_t seen = levelStartFrame + kCheckFrames * ((allStuck - levelStartFrame) / kCheckFrames + 1);
    StepFrames(static_cast<int>(seen + kFailFrames - allStuck) + 60);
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

// The follower keeps the model it checks a level's stored plan on, and every list of the check:
// a new attempt at the same level checks its plan without allocating.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "solver/PlanFollower.h"
#include "support/AllocationCount.h"
#include "support/PlayFixture.h"

namespace {

using F = BoardFixture;

class PlanFollowerAllocation : public PlayFixture {
protected:
    // Steps until the follower answers, and returns its answer and what the answering call allocated.
    std::pair<PlanFollower::Advice, long long> FirstAnswer() {
        follower.WatchAttempt(*game);
        for (int frame = 0; frame < 120; ++frame) {
            engine.Step();
            PlanFollower::Answer answer;
            const long long made = allocation_count::Of([&] { answer = follower.Advise(*game, follower.NextTapFrame()); });
            if (answer.advice != PlanFollower::Advice::Wait) return {answer.advice, made};
        }
        return {PlanFollower::Advice::Wait, 0};
    }

    PlanFollower follower{16, 1000};
};

TEST_F(PlanFollowerAllocation, ANewAttemptAtTheSameLevelChecksItsStoredPlanWithoutAllocating) {
    if (!allocation_count::counts()) GTEST_SKIP() << "the address sanitizer counts the allocations itself";
    const LevelData level = Level({F::CellRecord(0, -3, {1}), F::CellRecord(1, -3, {2})});
    game->levelPlans = {{{0, -3}, {1, -3}}};
    StartLevel(level);
    const auto [firstAdvice, firstMade] = FirstAnswer();
    ASSERT_EQ(firstAdvice, PlanFollower::Advice::Tap);  // the stored plan wins: taken without a search
    EXPECT_GT(firstMade, 0);  // the first attempt builds the model
    StartLevel(level);
    const auto [againAdvice, againMade] = FirstAnswer();
    ASSERT_EQ(againAdvice, PlanFollower::Advice::Tap);
    EXPECT_EQ(againMade, 0);
}

}  // namespace

/*
 * Checks the shared random source: integer ranges leave out their upper bound, float ranges keep
 * within both bounds, equal integer bounds give that number, and reseeding with the same seed
 * repeats the draw.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"

using engine::Random;

TEST(Random, RangesAndSeeding) {
    Random::Seed(42);
    std::set<int> ints;
    for (int i = 0; i < 4000; ++i) {
        const int n = Random::Range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
        ints.insert(n);
        const float f = Random::Range(0.4f, 0.5f);
        ASSERT_GE(f, 0.4f);
        ASSERT_LE(f, 0.5f);
    }
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(Random::Range(5, 5), 5);

    Random::Seed(7);
    const int first = Random::Range(0, 1000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), first);
}

// List and math helpers: draw counts on the one generator, first-match search, the truncating sort,
// and the float/vector means.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "common/ListHelpers.h"
#include "common/MathHelpers.h"
#include "engine/Random.h"

using engine::Random;
using engine::Vec3;

namespace {

// Holds the list and math helpers to results written by hand or rebuilt with the standard library.
// The random generator's state is shared, so the shuffle test seeds it identically before its
// replay and before the real call. Empty lists, ties and missing elements are covered too.
TEST(ListHelpers, ShuffleDrawsOncePerPositionButTheLast) {
    for (int n : {0, 1, 2, 5, 9}) {
        std::vector<int> expected(static_cast<size_t>(n));
        std::iota(expected.begin(), expected.end(), 0);
        std::vector<int> shuffled = expected;

        // Replay the draws by hand: position i swaps with a draw from [i, n).
        Random::Seed(77);
        // With n = 5 this draws four times, from [0, 5) up to [3, 5); with n = 0 or 1 it draws
        // nothing.
        for (int i = 0; i < n - 1; ++i) std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(Random::Range(i, n))]);
        // The next value marks how far the generator has advanced, so an extra or missing draw
        // shows even when the order matches.
        const uint32_t nextAfterReplay = Random::Next();

        Random::Seed(77);
        ListHelpers::Shuffle(shuffled);
        EXPECT_EQ(shuffled, expected) << n;
        EXPECT_EQ(Random::Next(), nextAfterReplay) << n << " elements drew a different count";
    }
}

TEST(ListHelpers, GetSttInListFindsTheFirstEqualElement) {
    const struct {
        std::vector<int> list;
        int element;
        int index;
    } cases[] = {{{4, 7, 4}, 4, 0}, {{4, 7, 7}, 7, 1}, {{4, 7}, 5, -1}, {{}, 1, -1}};
    for (const auto& c : cases) EXPECT_EQ(ListHelpers::IndexOf(c.list, c.element), c.index);

    // For object lists the equality is identity, not equal contents.
    int a = 1, b = 1;
    const std::vector<int*> cells{&a, &b};
    EXPECT_EQ(ListHelpers::IndexOf(cells, &b), 1);
}

// Ordering looks at the key alone while equality also compares the tag, so tied elements stay
// distinguishable in the expected order.
struct Keyed {
    int key;
    char tag;
    bool operator<(const Keyed& other) const { return key < other.key; }
    bool operator==(const Keyed&) const = default;
};

TEST(ListHelpers, SortKeepsOnlyTheFirstThreeSortedStably) {
    const struct {
        std::vector<int> list, sorted;
    } cases[] = {{{5, 3, 9, 1}, {3, 5, 9}}, {{2}, {2}}, {{}, {}}};
    for (const auto& c : cases) EXPECT_EQ(ListHelpers::FirstThreeSorted(c.list), c.sorted);

    // The cut comes before the sort: {0, 'd'} is fourth and drops out despite having the smallest
    // key.
    const std::vector<Keyed> ties{{2, 'a'}, {1, 'b'}, {2, 'c'}, {0, 'd'}};
    EXPECT_EQ(ListHelpers::FirstThreeSorted(ties), (std::vector<Keyed>{{1, 'b'}, {2, 'a'}, {2, 'c'}}));
    EXPECT_EQ(ties.size(), 4u);
}

TEST(MathHelpers, RandomIntArrayIsAPermutation) {
    EXPECT_TRUE(MathHelpers::RandomIntArray(0).empty());
    EXPECT_EQ(MathHelpers::RandomIntArray(1), std::vector<int>{0});
    Random::Seed(5);
    std::vector<int> values = MathHelpers::RandomIntArray(12);
    // Sorted values must be exactly 0 to 11, so a duplicate or gap fails whatever order was drawn.
    std::sort(values.begin(), values.end());
    std::vector<int> all(12);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(values, all);
}

TEST(MathHelpers, MeansAndDirection) {
    EXPECT_FLOAT_EQ(MathHelpers::Midpoint(1, 2), 1.5f);
    EXPECT_FLOAT_EQ(MathHelpers::Midpoint(std::vector<float>{1, 2, 6}), 3);
    EXPECT_TRUE(std::isnan(MathHelpers::Midpoint(std::vector<float>{})));

    EXPECT_EQ(MathHelpers::MidpointVector(Vec3{1, 2, 3}, Vec3{3, 2, -3}), (Vec3{2, 2, 0}));
    EXPECT_EQ(MathHelpers::MidpointVector(std::vector<Vec3>{{0, 0, 0}, {3, 6, 9}, {0, 0, 3}}), (Vec3{1, 2, 4}));
    // NaN never equals itself, so each component is tested with isnan instead of comparing
    // vectors.
    const Vec3 none = MathHelpers::MidpointVector(std::vector<Vec3>{});
    EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y) && std::isnan(none.z));

    EXPECT_EQ(MathHelpers::Direction(Vec3{1, 0, 0}, Vec3{1, 2, 3}), (Vec3{0, 2, 3}));  // not normalised
}

}  // namespace

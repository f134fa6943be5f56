// The heap's growth, its order (including the fixed order among equal keys) and its empty errors.
#include "pathfinding/MinHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct Keyed {
    std::string name;
    int key = 0;
};

MinHeap<Keyed> KeyedHeap() {
    return MinHeap<Keyed>([](const Keyed& x, const Keyed& y) { return x.key < y.key ? -1 : (x.key > y.key ? 1 : 0); });
}

std::string RemoveAllNames(MinHeap<Keyed>& heap) {
    std::string order;
    while (heap.Count() > 0) order += heap.Remove().name;
    return order;
}

void ExpectEmptyError(auto&& call) {
    try {
        call();
        FAIL() << "no error from an empty heap";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "The heap is empty");
    }
}

TEST(MinHeap, StoreDoublesOnTheFifthAndNinthAdd) {
    MinHeap<int> heap;
    const int expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
    EXPECT_EQ(heap.capacity(), 4);
    for (int i = 0; i < 9; ++i) {
        heap.Add(9 - i);
        EXPECT_EQ(heap.capacity(), expected[i]) << "after add " << i + 1;
        EXPECT_EQ(heap.Count(), i + 1);
    }
    EXPECT_EQ(heap.Peek(), 1);
    EXPECT_EQ(MinHeap<int>(2).capacity(), 2);
    EXPECT_THROW(MinHeap<int>(0), std::invalid_argument);  // a store that could never grow
}

TEST(MinHeap, RemovesSmallestFirstThenFailsWhenEmpty) {
    MinHeap<int> heap;
    for (int v : {3, 1, 2}) heap.Add(v);
    EXPECT_EQ(heap.Peek(), 1);
    EXPECT_EQ(heap.Count(), 3);  // Peek leaves it in
    EXPECT_EQ(heap.Remove(), 1);
    EXPECT_EQ(heap.Remove(), 2);
    EXPECT_EQ(heap.Remove(), 3);
    ExpectEmptyError([&] { heap.Remove(); });
    EXPECT_EQ(heap.Count(), 0);
}

TEST(MinHeap, ManyValuesComeOutSorted) {
    std::mt19937 random(7);
    std::vector<int> values(200);
    for (int& v : values) v = static_cast<int>(random() % 50);  // many repeats
    MinHeap<int> heap;
    for (int v : values) heap.Add(v);
    std::sort(values.begin(), values.end());
    for (int v : values) ASSERT_EQ(heap.Remove(), v);
}

TEST(MinHeap, EqualKeysLeaveInTheOrderTheSiftsGive) {
    struct Case {
        std::vector<Keyed> added;
        std::string removed;
    };
    const Case cases[] = {
        {{{"A", 5}, {"B", 5}}, "AB"},  // the earlier of two equal keys stays on top
        // When a leaves, c moves to the top and b is not strictly smaller than it.
        {{{"a", 1}, {"b", 2}, {"c", 2}}, "acb"},
    };
    for (const Case& c : cases) {
        MinHeap<Keyed> heap = KeyedHeap();
        for (const Keyed& k : c.added) heap.Add(k);
        EXPECT_EQ(RemoveAllNames(heap), c.removed);
    }
}

TEST(MinHeap, ClearEmptiesButKeepsTheStore) {
    MinHeap<int> heap;
    for (int v : {4, 2, 6, 8, 1}) heap.Add(v);
    heap.Clear();
    EXPECT_EQ(heap.Count(), 0);
    EXPECT_EQ(heap.capacity(), 8);
    ExpectEmptyError([&] { heap.Peek(); });
    ExpectEmptyError([&] { heap.Remove(); });
    heap.Add(5);
    EXPECT_EQ(heap.Remove(), 5);  // old contents beyond the count are never read
}

}  // namespace

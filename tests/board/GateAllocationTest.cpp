// A gate releases customers it made when it was set up, so its releases allocate nothing. Counted
// by a hook on operator new in this test program; under the address sanitizer, which must see every
// allocation as its own, nothing is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "board/Board.h"
#include "board/Cell.h"
#include "customers/Customer.h"
#include "support/BoardFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define MEALTIDE_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MEALTIDE_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef MEALTIDE_COUNTS_ALLOCATIONS
#define MEALTIDE_COUNTS_ALLOCATIONS 1
#endif

namespace {
std::atomic<long long> allocations{0};
}  // namespace

#if MEALTIDE_COUNTS_ALLOCATIONS
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

using F = BoardFixture;

template <class Work>
long long AllocationsOf(Work&& work) {
    const long long before = allocations.load();
    work();
    return allocations.load() - before;
}

TEST(GateAllocation, AGatesReleasesAllocateNothing) {
    if (!MEALTIDE_COUNTS_ALLOCATIONS) GTEST_SKIP() << "the address sanitizer counts the allocations itself";
    BoardFixture fixture;
    LevelData level;
    level.cells = {F::CellRecord(0, -3), F::CellRecord(0, -4, {4}), F::Gate(0, -5, {2, 0, 1})};
    Board& board = fixture.MakeBoard(level);
    Cell& forward = *board.cells[1];
    fixture.SettleBoard();
    int released = 0;
    const long long during = AllocationsOf([&] {
        for (int frame = 0; frame < 5 * 60; ++frame) {
            fixture.engine.Step();
            if (forward.IsEmpty()) continue;
            if (forward.customer->colorNumber != 4) ++released;
            forward.ForgetCustomer();
        }
    });
    EXPECT_EQ(released, 3);
    EXPECT_EQ(during, 0);
}

}  // namespace

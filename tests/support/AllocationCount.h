#pragma once
// Counts the heap allocations of the test program that includes this (in one source file only: it
// replaces operator new), so a test can show that an operation allocates nothing. Under the address
// sanitizer, which must see every allocation as its own, nothing is replaced and counts() is false.
#include <atomic>
#include <cstdlib>
#include <new>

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

namespace allocation_count {
inline std::atomic<long long> allocations{0};
constexpr bool counts() { return MEALTIDE_COUNTS_ALLOCATIONS != 0; }

// The allocations work makes.
template <class Work>
long long Of(Work&& work) {
    const long long before = allocations.load();
    work();
    return allocations.load() - before;
}
}  // namespace allocation_count

#if MEALTIDE_COUNTS_ALLOCATIONS
// Kept out of line: inlined beside free, the compiler would take the pair for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocation_count::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

#pragma once
// Counts heap allocations of the whole benchmark program (a replaced global operator new), so a
// benchmark can show that steady frames allocate nothing.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> allocations{0};
// Kept out of line so the compiler pairs malloc with free here, not with the operators below.
[[gnu::noinline]] inline void* Allocate(std::size_t size) { return std::malloc(size ? size : 1); }
[[gnu::noinline]] inline void Release(void* p) { std::free(p); }
}  // namespace bench

void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = bench::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { bench::Release(p); }
void operator delete[](void* p) noexcept { bench::Release(p); }
void operator delete(void* p, std::size_t) noexcept { bench::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { bench::Release(p); }

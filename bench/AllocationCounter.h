#pragma once
// Counts the heap allocations of the whole benchmark program, so a benchmark can show that steady
// frames allocate nothing: operator new and the C allocator (malloc, calloc, realloc and the aligned
// ones) are replaced by counting versions that hand the work to the C library's own allocator.
// Each allocation is counted by whose code asked for it: ours (the program's own code, and the C++
// library working for it) in `allocations`, the shared libraries below us (the GL driver above
// all, and SDL, and the C++ library working for them) in `driverAllocations`.
#include <execinfo.h>
#include <link.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
extern const char __executable_start;  // the program's code, from the linker
extern const char etext;
}

namespace bench {
inline std::atomic<long long> allocations{0};
inline std::atomic<long long> driverAllocations{0};

// Where the C++ library's code lies: its string and container code runs for ours. Found before
// main, while the program has one thread.
struct CodeRange {
    std::uintptr_t begin = 0, end = 0;
    bool Holds(std::uintptr_t address) const { return address >= begin && address < end; }
};
inline CodeRange FindCppLibrary() {
    CodeRange range;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libstdc++")) return 0;
            auto& found = *static_cast<CodeRange*>(out);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
                found.begin = info->dlpi_addr + segment.p_vaddr;
                found.end = found.begin + segment.p_memsz;
            }
            return 1;
        },
        &range);
    return range;
}
inline const CodeRange cppLibrary = FindCppLibrary();

inline bool InProgram(std::uintptr_t address) {
    return address >= reinterpret_cast<std::uintptr_t>(&__executable_start) &&
           address < reinterpret_cast<std::uintptr_t>(&etext);
}

// The C++ library allocates for whoever called it: our code, or the driver's code generator, which
// builds its names in std::string. The first caller past the library's frames tells whose it is.
inline thread_local bool walkingStack = false;
inline bool OursPastCppLibrary() {
    if (walkingStack) return true;  // the stack walker's own first allocations
    walkingStack = true;
    void* frames[48];
    const int count = backtrace(frames, 48);
    walkingStack = false;
    const auto at = [&](int i) { return reinterpret_cast<std::uintptr_t>(frames[i]); };
    int i = 0;
    while (i < count && !cppLibrary.Holds(at(i))) ++i;  // the counter's own frames
    while (i < count && cppLibrary.Holds(at(i))) ++i;
    return i >= count || InProgram(at(i));
}
// The walker loads its unwinder on first use: done here, before main, while no count is read.
inline const bool stackWalkerLoaded = [] {
    void* frame[1];
    walkingStack = true;
    backtrace(frame, 1);
    walkingStack = false;
    return true;
}();

[[gnu::always_inline]] inline void Count(const void* caller) {
    const auto address = reinterpret_cast<std::uintptr_t>(caller);
    const bool ours = InProgram(address) || (cppLibrary.Holds(address) && OursPastCppLibrary());
    (ours ? allocations : driverAllocations).fetch_add(1, std::memory_order_relaxed);
}

[[gnu::noinline]] inline void* New(std::size_t size, const void* caller) {
    Count(caller);
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace bench

void* operator new(std::size_t size) { return bench::New(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return bench::New(size, __builtin_return_address(0)); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }

extern "C" {
void* malloc(std::size_t size) noexcept {
    bench::Count(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    bench::Count(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    bench::Count(__builtin_return_address(0));
    return __libc_realloc(p, size);
}
void free(void* p) noexcept { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    bench::Count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    bench::Count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    bench::Count(__builtin_return_address(0));
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

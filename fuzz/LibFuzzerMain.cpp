// The libFuzzer program of one entry of FuzzTargets.h, named by MEALTIDE_FUZZ_ENTRY at build time:
// a fault it reports stops the run as a crash, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const std::string fault = MEALTIDE_FUZZ_ENTRY(data, size); !fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

// Every input of the fuzzers' corpus and every crash they have found, fed once more to both fuzz
// entries, so that the suite (and its sanitizer build) keeps them all fixed without a fuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace {

std::vector<std::filesystem::path> Inputs() {
    std::vector<std::filesystem::path> inputs;
    for (const char* folder : {"corpus", "crashes"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(MEALTIDE_FUZZ_DIR) / folder))
            if (entry.is_regular_file() && entry.path().filename() != ".gitkeep") inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

TEST(FuzzCorpus, EveryInputIsHandledSoundlyByBothEntries) {
    const std::vector<std::filesystem::path> inputs = Inputs();
    ASSERT_GE(inputs.size(), 10u) << "the corpus is in " << MEALTIDE_FUZZ_DIR;
    for (const auto& path : inputs) {
        SCOPED_TRACE(path.string());
        std::ifstream file(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        EXPECT_EQ(FuzzLevelFile(data, bytes.size()), "");
        EXPECT_EQ(FuzzLevelPlay(data, bytes.size()), "");
    }
}

}  // namespace

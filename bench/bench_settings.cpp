// One stored-settings write (a synced commit), a won level's batch of two (the level and the reward in
// one commit; its floor is the single write) and one read on the real store in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/SqliteSettingsStore.h"

namespace {

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mealtide-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_SetInt(benchmark::State& state) {
    TemporaryFolder folder;
    engine::SqliteSettingsStore store(folder.path() / "settings.sqlite3");
    int32_t coins = 0;
    for (auto _ : state) store.SetInt("Coin", ++coins);
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_SetIntsWonLevel(benchmark::State& state) {
    TemporaryFolder folder;
    engine::SqliteSettingsStore store(folder.path() / "settings.sqlite3");
    int32_t level = 0;
    for (auto _ : state) {
        ++level;
        store.SetInts({{"LevelGame", level}, {"Coin", level * 200}});
    }
}
BENCHMARK(BM_SetIntsWonLevel)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    TemporaryFolder folder;
    engine::SqliteSettingsStore store(folder.path() / "settings.sqlite3");
    for (const char* key : {"LevelGame", "Coin", "audio", "f_audio", "vibration", "f_vibration", "Lock_1"})
        store.SetInt(key, 1);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Coin"));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// What the store costs where the game commits it: one reward (a single changed key), the end
// of a round (the whole inventory and the lifetime counts), and opening an existing store at
// start-up (lock, integrity check, load).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// A store shaped like a played one: about a hundred keys.
struct StoreFile {
    fs::path dir;
    std::string path;
    StoreFile() {
        dir = fs::temp_directory_path() / ("ff-bench-store-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        path = (dir / "prefs.sqlite3").string();
        PlayerPrefs::Open(path);
        for (int i = 0; i < 100; ++i)
            PlayerPrefs::SetInt("Inventory_key_" + std::to_string(i), i);
        PlayerPrefs::SetString("fishTankSave", std::string(200, 'x'));
        PlayerPrefs::Save();
    }
    ~StoreFile() {
        PlayerPrefs::Close();
        fs::remove_all(dir);
    }
};

void BM_CommitOneReward(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    StoreFile store;
    int coins = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("Inventory_key_1", ++coins);
        if (!PlayerPrefs::Save()) state.SkipWithError("commit failed");
    }
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_CommitOneReward)->Unit(benchmark::kMicrosecond);

void BM_CommitEndOfRound(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    StoreFile store;
    int n = 0;
    for (auto _ : state) {
        ++n;
        // The inventory's 58 members and the lifetime counts.
        for (int i = 0; i < 58; ++i)
            PlayerPrefs::SetInt("Inventory_key_" + std::to_string(i), n + i);
        PlayerPrefs::SetInt("TotalFishEaten", n);
        if (!PlayerPrefs::Save()) state.SkipWithError("commit failed");
    }
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_CommitEndOfRound)->Unit(benchmark::kMicrosecond);

void BM_OpenExistingStore(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    StoreFile store;
    PlayerPrefs::Close();
    for (auto _ : state) {
        if (!PlayerPrefs::Open(store.path)) state.SkipWithError("open failed");
        PlayerPrefs::Close();
    }
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_OpenExistingStore)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

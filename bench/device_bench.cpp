// Stored settings: what a write that is on disk when it returns costs, beside a read from the cache.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/device/log.h"
#include "engine/device/prefs.h"

namespace {

/// A store in a fresh temp folder, removed afterwards.
struct TempPrefs {
    TempPrefs() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn17-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        prefs = std::make_unique<eng::Prefs>(dir / "prefs.sqlite", log);
    }
    ~TempPrefs() {
        prefs.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    eng::Log log;
    std::unique_ptr<eng::Prefs> prefs;
};

void BM_PrefsCommittedWrite(benchmark::State& state) {
    TempPrefs store;
    int value = 0;
    for (auto _ : state) store.prefs->setInt("Coins", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsCommittedWrite)->Unit(benchmark::kMicrosecond);

void BM_PrefsCachedRead(benchmark::State& state) {
    TempPrefs store;
    for (const char* key : {"LevelOpen", "Tank1", "Tank2", "Coins", "ConsentAd", "Diamonds"})
        store.prefs->setInt(key, 1);
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs->getInt("Tank2"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsCachedRead);

}  // namespace

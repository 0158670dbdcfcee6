// placements.json at start: reading it, with the check that no index and kind is configured twice,
// should cost in step with the number of entries.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/device/log.h"
#include "platform/ads_mediation/ad_config.h"

namespace {

// `count` placements, every index and kind a different one, as a long hand-made file would list them.
std::string placementsFile(std::int64_t count) {
    static constexpr const char* kKinds[] = {"banner", "interstitial", "native", "icon", "rewarded"};
    std::string text = R"({"placements": [)";
    for (std::int64_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += R"({"index": )" + std::to_string(i / 5) + R"(, "kind": ")" + kKinds[i % 5] + R"(", "label": "x"})";
    }
    return text + "]}";
}

void BM_PlacementsParse(benchmark::State& state) {
    const std::string text = placementsFile(state.range(0));
    eng::Log log;
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::AdConfig::parse(text, "placements.json", "org.vorn17.game", log));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlacementsParse)->RangeMultiplier(10)->Range(100, 100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

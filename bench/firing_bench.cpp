// The game's frame of the gameplay scene (third level, no drawing) with rockets in flight: none, as
// the level idles, and 20 at once, each flying, colliding and counting down its lifetime.
#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "gameplay_run.h"
#include "rocket_salvo.h"

namespace {

void BM_GameplayGameFrameWithRockets(benchmark::State& state) {
    bench::GameplayRun game;
    bench::RocketSalvo salvo(game.scene());
    const auto rockets = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        salvo.topUp(rockets);
        state.ResumeTiming();
        game.runtime->step();
    }
    state.counters["rockets"] = static_cast<double>(salvo.inFlight());
}
BENCHMARK(BM_GameplayGameFrameWithRockets)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

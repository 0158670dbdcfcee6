// The game's frame of the gameplay scene (third level, no drawing) with rockets in flight: none, as
// the level idles, and 20 at once, each flying, colliding and counting down its lifetime.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "rocket_salvo.h"
#include "support/temp_dir.h"

namespace {

struct Gameplay {
    test::TempDir data;
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<bench::RocketSalvo> salvo;

    Gameplay() {
        app::CommandLine line;
        line.device.dataDir = data.path();
        line.device.headless = true;
        line.device.logToFile = false;
        runtime = app::makeGameRuntime(line);
        app::gameHooks().setLevel(2);
        runtime->scenes().loadScene(*runtime->scenes().resolve("Vorn_GamePlay"));
        runtime->step(120);
        salvo = std::make_unique<bench::RocketSalvo>(*runtime->activeScene());
    }
};

void BM_GameplayGameFrameWithRockets(benchmark::State& state) {
    Gameplay game;
    const auto rockets = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        game.salvo->topUp(rockets);
        state.ResumeTiming();
        game.runtime->step();
    }
    state.counters["rockets"] = static_cast<double>(game.salvo->inFlight());
}
BENCHMARK(BM_GameplayGameFrameWithRockets)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

// The game's frame of the gameplay scene (third level, no drawing) with rockets in flight: none, as
// the level idles, and 20 at once, each flying, colliding and counting down its lifetime.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/player/rocketbombing.h"
#include "support/temp_dir.h"

namespace {

struct Gameplay {
    test::TempDir data;
    std::unique_ptr<eng::Runtime> runtime;
    Rocketbombing* launcher = nullptr;
    eng::Object* nozzle = nullptr;
    int shots = 0;

    Gameplay() {
        app::CommandLine line;
        line.device.dataDir = data.path();
        line.device.headless = true;
        line.device.logToFile = false;
        runtime = app::makeGameRuntime(line);
        app::gameHooks().setLevel(2);
        runtime->scenes().loadScene(*runtime->scenes().resolve("Vorn_GamePlay"));
        runtime->step(120);
        nozzle = runtime->activeScene()->find("robot")->findChild("rocketnozzle");
        launcher = nozzle->getComponent<Rocketbombing>();
    }
    std::size_t inFlight() const { return runtime->activeScene()->findAll("rocket").size(); }
    // Fires from one of 20 points in a row above the robot, aimed up and out over the city, so rockets
    // that leave together never start inside each other.
    void topUp(std::size_t wanted) {
        while (inFlight() < wanted) {
            const int slot = shots++ % 20;
            nozzle->transform().setLocalPosition({static_cast<float>(slot - 10) * 3, 12, 2});
            nozzle->transform().setLocalEulerAngles({-30, static_cast<float>(slot - 10) * 4, 0});
            launcher->onfirerocket();
        }
    }
};

void BM_GameplayGameFrameWithRockets(benchmark::State& state) {
    Gameplay game;
    const auto rockets = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        game.topUp(rockets);
        state.ResumeTiming();
        game.runtime->step();
    }
    state.counters["rockets"] = static_cast<double>(game.inFlight());
}
BENCHMARK(BM_GameplayGameFrameWithRockets)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

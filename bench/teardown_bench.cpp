#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "city_with_cars.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFloorCars = 24;

using bench::CityWithCars;

struct Teardown {
    double seconds = -1;  // below zero: the city did not spawn the cars asked for
    std::size_t objects = 0;
};

/// The teardown of the gameplay scene (third level, two seconds in) of a city with `cars` traffic cars:
/// the frame that switches to an empty scene, destroying every object with its callbacks.
Teardown tearDown(const fs::path& packaged, int cars) {
    test::TempDir data;
    app::CommandLine line;
    line.device.dataDir = data.path();
    line.device.assetsDir = packaged;
    line.device.headless = true;
    line.device.logToFile = false;
    std::unique_ptr<eng::Runtime> runtime = app::makeGameRuntime(line);
    const int empty = runtime->scenes().addScene("Empty", [](eng::Scene&) {});
    app::gameHooks().setLevel(2);
    runtime->scenes().loadScene(*runtime->scenes().resolve("Vorn_GamePlay"));
    runtime->step(120);
    const eng::Scene& gameplay = *runtime->activeScene();
    if (gameplay.findGameObjectsWithTag("TrafficCar").size() != static_cast<std::size_t>(cars)) return {};
    const std::size_t objects = gameplay.objectCount();
    runtime->scenes().loadScene(empty);
    const Clock::time_point start = Clock::now();
    runtime->step();
    const Clock::time_point end = Clock::now();
    return {std::chrono::duration<double>(end - start).count(), objects};
}

/// Teardown with state.range(0) cars beside the same with the 24-car floor, both built afresh in each
/// iteration. Linear teardown keeps `ratio` (of times) near `objects_ratio` (of objects torn down).
void BM_GameplayTeardown(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    const CityWithCars measured(cars);
    const CityWithCars floor(kFloorCars);
    double measuredTotal = 0;
    double floorTotal = 0;
    Teardown measuredRun;
    Teardown floorRun;
    for (auto _ : state) {
        measuredRun = tearDown(measured.dir.path(), cars);
        floorRun = tearDown(floor.dir.path(), kFloorCars);
        if (measuredRun.seconds < 0 || floorRun.seconds < 0) {
            state.SkipWithError("the city did not spawn the cars asked for");
            return;
        }
        state.SetIterationTime(measuredRun.seconds);
        measuredTotal += measuredRun.seconds;
        floorTotal += floorRun.seconds;
    }
    state.counters["floor_ms"] = floorTotal * 1e3 / static_cast<double>(state.iterations());
    state.counters["ratio"] = measuredTotal / floorTotal;
    state.counters["objects_ratio"] = static_cast<double>(measuredRun.objects) / static_cast<double>(floorRun.objects);
}
BENCHMARK(BM_GameplayTeardown)->Arg(100)->Arg(1000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

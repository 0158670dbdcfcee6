// The game's headless frame of the gameplay scene (third level, no drawing), as the level idles and
// with the robot flying, and as it idles in a city of 100 or 1,000 traffic cars, beside its floor: a
// bare Bullet world of the same bodies, built straight in Bullet and stepped as often as the frame steps
// physics, in the same run. `ratio` is frame / floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "bare_bullet_world.h"
#include "city_with_cars.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/time/clock.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "gameplay_run.h"

namespace {

enum class Play { Idle, Flying };

constexpr int kFloorFrames = 3000;
constexpr int kFewCars = 100;
constexpr float kFrameSeconds = 1.0f / 60;

using Microseconds = std::chrono::duration<double, std::micro>;

/// Mean microseconds of a bare frame: the fixed steps that 1/60 s of game time holds, on average.
double bareFrameMicroseconds(bench::BareBulletWorld& world) {
    float owed = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFloorFrames; ++frame) {
        for (owed += kFrameSeconds; owed >= eng::Clock::kFixedDeltaTime; owed -= eng::Clock::kFixedDeltaTime)
            world.step(eng::Clock::kFixedDeltaTime);
    }
    return Microseconds(std::chrono::steady_clock::now() - start).count() / kFloorFrames;
}

/// Mean microseconds of a bare frame that replays the recorded motion of its kinematic bodies, frame
/// by frame, with the fixed steps each frame holds.
double replayedFrameMicroseconds(bench::BareBulletWorld& world) {
    float owed = 0;
    const std::size_t frames = world.recordedFrames();
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t frame = 0; frame < frames; ++frame) {
        world.replayFrame(frame);
        for (owed += kFrameSeconds; owed >= eng::Clock::kFixedDeltaTime; owed -= eng::Clock::kFixedDeltaTime)
            world.stepAsPlaced(eng::Clock::kFixedDeltaTime);
    }
    return Microseconds(std::chrono::steady_clock::now() - start).count() / static_cast<double>(frames);
}

/// Mean microseconds of `frames` game frames.
double gameFrameMicroseconds(const bench::GameplayRun& game, std::int64_t frames) {
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t frame = 0; frame < frames; ++frame) game.runtime->step();
    return Microseconds(std::chrono::steady_clock::now() - start).count() / static_cast<double>(frames);
}

void BM_HeadlessGameplayFrame(benchmark::State& state) {
    bench::GameplayRun game;
    if (static_cast<Play>(state.range(0)) == Play::Flying) {
        game.scene().findWithTag("controls")->getComponent<RoboTransformControler_Vorn17>()->onflymode(true);
        game.runtime->step(150);  // past the climb, cruising
    }
    bench::BareBulletWorld floor(game.scene());
    const double floorMicroseconds = bareFrameMicroseconds(floor);

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) game.runtime->step();
    const double frameMicroseconds =
        Microseconds(std::chrono::steady_clock::now() - start).count() / static_cast<double>(state.iterations());

    state.counters["floor_us"] = floorMicroseconds;
    state.counters["ratio"] = frameMicroseconds / floorMicroseconds;
    state.counters["static"] = floor.staticCount();
    state.counters["moving"] = floor.movingCount();
}
BENCHMARK(BM_HeadlessGameplayFrame)->ArgName("flying")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The idle frame of a city with state.range(0) traffic cars beside its floor: the same bodies in bare
/// Bullet, the cars moved as the game moved them in the frames measured (so a jam is a jam in both). A
/// city with more cars than kFewCars is also held against one with kFewCars played for as many frames
/// from the same start: `vs_few_cars` is frame / that frame, which linear cost keeps near the ratio of
/// cars.
void BM_TrafficFrame(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    const bench::CityWithCars city(cars);
    const bench::GameplayRun game(city.dir.path());
    if (game.scene().findGameObjectsWithTag("TrafficCar").size() != static_cast<std::size_t>(cars)) {
        state.SkipWithError("the city did not spawn the cars asked for");
        return;
    }
    bench::BareBulletWorld floor(game.scene());
    double frameMicroseconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.runtime->step();
        const Microseconds took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() * 1e-6);
        frameMicroseconds += took.count();
        floor.recordFrame();
    }
    frameMicroseconds /= static_cast<double>(state.iterations());
    const double floorMicroseconds = replayedFrameMicroseconds(floor);

    state.counters["floor_us"] = floorMicroseconds;
    state.counters["ratio"] = frameMicroseconds / floorMicroseconds;
    state.counters["moving"] = floor.movingCount();
    if (cars > kFewCars) {
        const bench::CityWithCars fewCity(kFewCars);
        const bench::GameplayRun few(fewCity.dir.path());
        state.counters["vs_few_cars"] = frameMicroseconds / gameFrameMicroseconds(few, state.iterations());
    }
}
// A fixed count of frames: 15 s of game time, and the recorded motion stays a few megabytes.
BENCHMARK(BM_TrafficFrame)
    ->ArgName("cars")
    ->Arg(kFewCars)
    ->Arg(1000)
    ->Iterations(900)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// The game's headless frame of the gameplay scene (third level, no drawing), as the level idles and
// with the robot flying, beside its floor: a bare Bullet world of the same bodies, built straight in
// Bullet and stepped as often as the frame steps physics, in the same run. `ratio` is frame / floor.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bare_bullet_world.h"
#include "engine/core/runtime.h"
#include "engine/time/clock.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "gameplay_run.h"

namespace {

enum class Play { Idle, Flying };

constexpr int kFloorFrames = 3000;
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

}  // namespace

/*
 * Times engine frames and a tag lookup on scenes built for the purpose. Each benchmark creates its
 * own runtime, passes a scene builder to liveRuntime, and starts its timed loop once that scene is
 * active, so building and loading stay out of the result. The component types supply the load: a
 * light update, a start only, or a coroutine that yields each frame.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace {

struct Spinner : eng::Component {
    float angle = 0;
    void update() override { angle += runtime().clock().deltaTime(); }
};

// A runtime with one live scene built by `content`.
template <class Content>
eng::Runtime& liveRuntime(eng::Runtime& runtime, Content content) {
    runtime.scenes().addScene("Bench", content);
    // Index 0 is the scene just added only if the runtime came in with no scenes.
    runtime.scenes().loadScene(0);
    // The requested scene becomes active during a step, so one untimed step is spent here.
    runtime.step();
    return runtime;
}

void BM_FrameDispatch(benchmark::State& state) {
    eng::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    liveRuntime(runtime, [count](eng::Scene& s) {
        for (int i = 0; i < count; ++i) s.createObject("spinner")->addComponent<Spinner>();
    });
    for (auto _ : state) runtime.step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameDispatch)->Arg(1000)->Arg(10000);

// Holds state and starts, but has nothing to do per frame, as most components of a level.
struct Fixture : eng::Component {
    int started = 0;
    void start() override { ++started; }
};

double secondsOf(eng::Runtime& runtime) {
    const auto begin = std::chrono::steady_clock::now();
    runtime.step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// A level's worth of components (3,455, as the gameplay scene), of which a few dozen update, against
// the floor of a scene with only those few: the frame should cost what the updaters cost.
void BM_FrameMostlyIdle(benchmark::State& state) {
    constexpr int kComponents = 3455;
    const auto updaters = static_cast<int>(state.range(0));
    eng::Runtime level;
    liveRuntime(level, [updaters](eng::Scene& s) {
        // For 40 updaters the spacing is 3455 / 40 = 86, which puts them at parts 0, 86 and so on
        // up to 3354. Part 3440 is a multiple too, but 3440 / 86 is 40, so the second test turns
        // it down. Zero updaters would divide by zero.
        const int spacing = kComponents / updaters;
        for (int i = 0; i < kComponents; ++i) {
            eng::Object* o = s.createObject("part");
            if (i % spacing == 0 && i / spacing < updaters)
                o->addComponent<Spinner>();
            else
                o->addComponent<Fixture>();
        }
    });
    eng::Runtime floor;
    liveRuntime(floor, [updaters](eng::Scene& s) {
        for (int i = 0; i < updaters; ++i) s.createObject("spinner")->addComponent<Spinner>();
    });
    double levelSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        // Both scenes step in the same iteration, so they meet similar machine load; only the
        // level's frame becomes the iteration time.
        const double frame = secondsOf(level);
        state.SetIterationTime(frame);
        levelSeconds += frame;
        floorSeconds += secondsOf(floor);
    }
    state.counters["floor_us"] = floorSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["ratio"] = levelSeconds / floorSeconds;
}
BENCHMARK(BM_FrameMostlyIdle)->Arg(40)->UseManualTime();

void BM_FindWithTag(benchmark::State& state) {
    eng::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    liveRuntime(runtime, [count](eng::Scene& s) {
        for (int i = 0; i < count; ++i) s.createObject("car" + std::to_string(i))->setTag("TrafficCar");
        // The single match is created after all the cars.
        s.createObject("controls")->setTag("controls");
    });
    eng::Scene& scene = *runtime.activeScene();
    for (auto _ : state) benchmark::DoNotOptimize(scene.findWithTag("controls"));
}
BENCHMARK(BM_FindWithTag)->Arg(100)->Arg(10000);

struct Looper : eng::Component {
    eng::Routine loop() {
        for (;;) co_await eng::nextFrame();
    }
};

void BM_RoutineResume(benchmark::State& state) {
    eng::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    Looper* looper = nullptr;
    liveRuntime(runtime, [&](eng::Scene& s) { looper = s.createObject("looper")->addComponent<Looper>(); });
    // The builder must have set looper before liveRuntime returns. Each loop() call makes its own
    // endless coroutine, so a timed step has count of them to resume.
    for (int i = 0; i < count; ++i) looper->startRoutine(looper->loop());
    for (auto _ : state) runtime.step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

}  // namespace

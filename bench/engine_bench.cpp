#include <benchmark/benchmark.h>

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
    runtime.scenes().loadScene(0);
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

void BM_FindWithTag(benchmark::State& state) {
    eng::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    liveRuntime(runtime, [count](eng::Scene& s) {
        for (int i = 0; i < count; ++i) s.createObject("car" + std::to_string(i))->setTag("TrafficCar");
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
    for (int i = 0; i < count; ++i) looper->startRoutine(looper->loop());
    for (auto _ : state) runtime.step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

}  // namespace

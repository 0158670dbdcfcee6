#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/desktop/frame_renderer.h"
#include "app/desktop/gl_window.h"
#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/media/camera.h"
#include "engine/media/mesh.h"
#include "engine/media/renderers.h"
#include "engine/media/shaders.h"
#include "game/player/rocket_colision_checker.h"
#include "gameplay_run.h"
#include "rocket_salvo.h"
#include "support/temp_dir.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// One hidden 1280 x 720 window and renderer for the whole run (SDL's offscreen driver unless the
// environment names another: run with SDL_VIDEODRIVER=x11 to measure a real display's GPU).
struct Gl {
    std::unique_ptr<app::GlWindow> window;
    eng::Log log;
    std::unique_ptr<app::FrameRenderer> renderer;
    Gl() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        app::WindowOptions options;
        options.visible = false;
        options.vsync = false;
        window = std::make_unique<app::GlWindow>(options);
        renderer = std::make_unique<app::FrameRenderer>(log, app::Font::loadDefault("", log));
    }
    // Waits for the GPU to finish, so a frame is timed whole.
    void present() {
        window->swap();
        glFinish();
    }
};

Gl& gl() {
    static Gl instance;
    return instance;
}

// The floor every frame pays: clear and swap, nothing drawn.
void clearAndSwap(Gl& g) {
    app::GlWindow::bindDefaultFramebuffer();
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g.present();
}

void BM_BareClearAndSwap(benchmark::State& state) {
    Gl& g = gl();
    for (auto _ : state) clearAndSwap(g);
}
BENCHMARK(BM_BareClearAndSwap)->Unit(benchmark::kMillisecond);

using Milliseconds = std::chrono::duration<double, std::milli>;

// Times the benchmark's loop (`frame` once an iteration) beside the bare clear and swap measured just
// before it, on the same window and the same busy machine: `ratio` is frame / floor.
template <typename Frame>
void timeAgainstFloor(benchmark::State& state, Gl& g, Frame frame) {
    constexpr int kFloorFrames = 200;
    const auto floorStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kFloorFrames; ++i) clearAndSwap(g);
    const double floorMs = Milliseconds(std::chrono::steady_clock::now() - floorStart).count() / kFloorFrames;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const double frameMs =
        Milliseconds(std::chrono::steady_clock::now() - start).count() / static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = frameMs / floorMs;
}

// The gameplay scene as it ships, third level: drawing it alone, and a whole frame (the game's frame,
// then drawing and the swap), as the window runs it, each with its ratio to the bare clear and swap.
using Gameplay = bench::GameplayRun;

void BM_GameplayDraw(benchmark::State& state) {
    Gl& g = gl();
    Gameplay game;
    app::FrameStats stats;
    timeAgainstFloor(state, g, [&] {
        app::GlWindow::bindDefaultFramebuffer();
        stats = g.renderer->render(game.runtime->activeScene(), kWidth, kHeight);
        g.present();
    });
    state.counters["draw_calls"] = stats.world.drawCalls + stats.uiDrawCalls;
    state.counters["instances"] = stats.world.instances;
    state.counters["triangles"] = stats.world.triangles;
}
BENCHMARK(BM_GameplayDraw)->Unit(benchmark::kMillisecond);

void BM_GameplayFrame(benchmark::State& state) {
    Gl& g = gl();
    Gameplay game;
    const eng::Connection drawing = game.runtime->render.connect([&] {
        app::GlWindow::bindDefaultFramebuffer();
        g.renderer->render(game.runtime->activeScene(), kWidth, kHeight);
    });
    timeAgainstFloor(state, g, [&] {
        game.runtime->step();
        g.present();
    });
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMillisecond);

// The same whole frame with ten cars blown up beside the road: their explosions and wrecks, every wreck
// part a body of its own flying apart, and with the argument's number of the robot's rockets in the air
// as well (0 or 20). A fresh ten go up each time the last ten are gone (2 s), and rockets are topped up,
// outside the timing, so every frame timed has ten wrecks and its rockets in the air.
void BM_GameplayFrameWithTenWrecks(benchmark::State& state) {
    constexpr int kWrecks = 10;
    constexpr int kWreckFrames = 120;
    Gl& g = gl();
    Gameplay game;
    eng::Scene& scene = *game.runtime->activeScene();
    auto* destruction = scene.findWithTag("controls")->getComponent<RocketColisionChecker>();
    const std::vector<eng::Object*> cars = scene.findGameObjectsWithTag("TrafficCar");
    const eng::Transform& robot = scene.find("robot")->transform();
    bench::RocketSalvo salvo(scene);
    const auto rockets = static_cast<std::size_t>(state.range(0));
    const eng::Connection drawing = game.runtime->render.connect([&] {
        app::GlWindow::bindDefaultFramebuffer();
        g.renderer->render(game.runtime->activeScene(), kWidth, kHeight);
    });
    long frame = 0;
    for (auto _ : state) {
        if (frame++ % kWreckFrames == 0) {
            state.PauseTiming();
            for (int i = 0; i < kWrecks; ++i) {
                eng::Object* car = cars[static_cast<std::size_t>(i)];
                car->setActive(true);
                // In view, in two rows along the street ahead of the robot.
                car->transform().setPosition(robot.transformPoint({(i % 2) * 16.0f - 8, 0, 12.0f + (i / 2) * 8}));
                destruction->show_damgaecar(car);
            }
            state.ResumeTiming();
        }
        state.PauseTiming();
        salvo.topUp(rockets);
        state.ResumeTiming();
        game.runtime->step();
        g.present();
    }
}
BENCHMARK(BM_GameplayFrameWithTenWrecks)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

// A city of N boxes (buildings, kerbs, lane paint) in a grid, seen from above the streets: what
// batching has to carry. Arg: the number of boxes.
void BM_CityOfBoxes(benchmark::State& state) {
    Gl& g = gl();
    eng::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    runtime.scenes().addScene("City", [count](eng::Scene& s) {
        eng::Object* camera = s.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->transform().setPosition({0, 60, -120});
        camera->transform().lookAt({0, 0, 40});
        camera->addComponent<eng::Camera>();
        const auto box = eng::Mesh::primitive(eng::MeshShape::Box);
        const int side = static_cast<int>(std::sqrt(static_cast<double>(count)));
        for (int i = 0; i < count; ++i) {
            eng::Object* o = s.createObject("box");
            const float x = static_cast<float>(i % side - side / 2) * 6, z = static_cast<float>(i / side) * 6;
            const float h = 2.0f + static_cast<float>((i * 7919) % 23);
            o->transform().setPosition({x, h / 2, z});
            o->transform().setLocalScale({4, h, 4});
            o->addComponent<eng::MeshFilter>()->mesh = box;
            auto* r = o->addComponent<eng::MeshRenderer>();
            r->material.color = {0.4f + static_cast<float>(i % 5) * 0.1f, 0.5f, 0.6f, 1};
            r->material.shader = i % 3 ? eng::kFacadeShader : eng::kStandardShader;
        }
    });
    runtime.scenes().loadScene(0);
    runtime.step();
    app::FrameStats stats;
    for (auto _ : state) {
        app::GlWindow::bindDefaultFramebuffer();
        stats = g.renderer->render(runtime.activeScene(), kWidth, kHeight);
        g.present();
    }
    state.counters["draw_calls"] = stats.world.drawCalls;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CityOfBoxes)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

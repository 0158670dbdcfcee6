/*
 * Times two parts of a city simulation apart from the rest of the frame: a physics step with
 * static, kinematic and dynamic bodies, and an update of the traffic system. Both benchmarks start
 * from an empty live scene and fill it before timing. Their loops then call the physics world or
 * the traffic system directly instead of stepping the runtime, so other per-frame work is not
 * counted.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "platform/traffic/traffic_system.h"

namespace {

using eng::Vec3;

// The city: a 10 x 10 grid of blocks 60 units apart, streets between them running along X.
constexpr int kGrid = 10;
constexpr float kSpacing = 60;
constexpr float kCitySize = kGrid * kSpacing;
constexpr int kCarsPerStreet = 30;
constexpr int kRockets = 20;

struct HitCounter : eng::Component {
    // Must point at a live counter before the first contact, since the callback dereferences it
    // unchecked.
    int* hits = nullptr;
    void onCollisionEnter(const eng::Collision&) override { ++*hits; }
};

eng::Scene& liveScene(eng::Runtime& runtime) {
    runtime.scenes().addScene("City", [](eng::Scene&) {});
    runtime.scenes().loadScene(0);
    runtime.step();
    return *runtime.activeScene();
}

void buildBuildings(eng::Scene& scene) {
    eng::Object* ground = scene.createObject("ground");
    // Half the thickness below zero puts the top face at y = 0, where the buildings and cars
    // stand.
    ground->transform().setPosition({kCitySize / 2, -0.5f, kCitySize / 2});
    ground->addComponent<eng::BoxCollider>(Vec3{kCitySize * 2, 1, kCitySize * 2});
    for (int i = 0; i < kGrid * kGrid; ++i) {
        eng::Object* b = scene.createObject("building " + std::to_string(i));
        // Heights run from 10 to 49 and are the same in every run: building 3 gets 10 + 111 % 40 =
        // 41.
        const float height = 10.0f + static_cast<float>((i * 37) % 40);
        b->transform().setPosition(
            {(i % kGrid) * kSpacing + kSpacing / 2, height / 2, (i / kGrid) * kSpacing + kSpacing / 2});
        b->addComponent<eng::BoxCollider>(Vec3{30, height, 30});
    }
}

/// One fixed step of the whole city: 100 static buildings, 300 kinematic cars driving their streets,
/// 20 rockets flying across them, contacts reported to components on the rockets.
void BM_PhysicsStepCity(benchmark::State& state) {
    eng::Runtime runtime;
    eng::Scene& scene = liveScene(runtime);
    buildBuildings(scene);
    std::vector<eng::Object*> cars;
    for (int street = 0; street < kGrid; ++street)
        for (int k = 0; k < kCarsPerStreet; ++k) {
            eng::Object* car = scene.createObject("car");
            // Cars start 600 / 30 = 20 units apart. At z = 3 past each grid line, a car 2 wide
            // keeps clear of the buildings, which begin 15 past it.
            car->transform().setPosition({k * kCitySize / kCarsPerStreet, 0.75f, street * kSpacing + 3});
            car->addComponent<eng::BoxCollider>(Vec3{4, 1.5f, 2});
            car->addComponent<eng::RigidBody>()->setIsKinematic(true);
            cars.push_back(car);
        }
    int hits = 0;
    std::vector<eng::RigidBody*> rockets;
    for (int i = 0; i < kRockets; ++i) {
        eng::Object* r = scene.createObject("rocket");
        r->addComponent<eng::SphereCollider>(0.2f);
        auto* body = r->addComponent<eng::RigidBody>();
        body->setUseGravity(false);
        r->addComponent<HitCounter>()->hits = &hits;
        rockets.push_back(body);
    }
    eng::PhysicsWorld& world = eng::PhysicsWorld::of(runtime);
    int step = 0;
    for (auto _ : state) {
        for (eng::Object* car : cars) {
            Vec3 p = car->transform().position();
            // Moves 12 units per second; a car beyond x = 600 goes back to 0 on its next move, so
            // the streets stay populated however long the benchmark runs.
            p.x = p.x > kCitySize ? 0 : p.x + 12 * eng::Clock::kFixedDeltaTime;
            car->transform().setPosition(p);
        }
        // Every half second the rockets are fired again across the streets.
        if (step++ % 25 == 0)
            for (int i = 0; i < kRockets; ++i) {
                // Rockets start at x = 15, 45 and so on up to 585, in line with the side faces of
                // the buildings, and at the cars' mid-height. The first iteration has step 0, so
                // they are spread out before the world first steps.
                rockets[i]->transform().setPosition({(i + 0.5f) * kCitySize / kRockets, 0.75f, -5});
                rockets[i]->setVelocity({0, 0, 80});
            }
        world.step(eng::Clock::kFixedDeltaTime);
    }
    benchmark::DoNotOptimize(hits);
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    // Divided by the iteration count when reported, so runs of different length compare.
    state.counters["hits/step"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepCity)->Unit(benchmark::kMicrosecond);

/// One frame of the traffic system driving 300 cars on 10 lanes round the city's blocks.
void BM_TrafficUpdate300(benchmark::State& state) {
    eng::Runtime runtime;
    eng::Scene& scene = liveScene(runtime);
    auto* traffic = scene.createObject("traffic")->addComponent<plat::TrafficSystem>();
    for (int lane = 0; lane < kGrid; ++lane) {
        // Each lane is a square nested inside the previous one: lane 0 has corners at 5 and 595,
        // lane 9 at 32 and 568.
        const float inset = 5.0f + lane * 3.0f;
        const float far = kCitySize - inset;
        traffic->lanes.push_back({{{inset, 0, inset}, {far, 0, inset}, {far, 0, far}, {inset, 0, far}}, 12});
        const plat::LanePath path(traffic->lanes.back().points);
        for (int k = 0; k < kCarsPerStreet; ++k) {
            eng::Object* car = scene.createObject("car");
            car->setTag("TrafficCar");
            // Spreads the cars evenly by distance along the lane; k stops at 29, so none is placed
            // at the path's full length.
            car->transform().setPosition(path.pointAt(path.length() * k / kCarsPerStreet));
        }
    }
    runtime.step();  // the traffic starts and takes on its cars
    for (auto _ : state) traffic->advance(1.0f / 60);
    state.counters["cars"] = static_cast<double>(traffic->cars().size());
}
BENCHMARK(BM_TrafficUpdate300)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Drives tagged cars round a rectangular loop in a live scene and checks how the traffic moves
 * them over many frames. The fixture creates the cars, adds a TrafficSystem with the loop as its
 * lane and steps once so that it takes the cars on. The tests then step the runtime and read
 * distances and speeds from the system's car list, and positions from the cars' transforms. They
 * cover cornering, gaps, hidden and destroyed cars, the end of the traffic itself, and collisions
 * with other bodies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "platform/traffic/traffic_system.h"
#include "support/case_names.h"
#include "support/live_scene.h"

namespace plat {
namespace {

using eng::Vec3;

// A block of 200 x 100 with corners, driven at 15 units per second.
const TrafficLane kLoop{{{0, 0, 0}, {200, 0, 0}, {200, 0, 100}, {0, 0, 100}}, 15};

// Shared by the tests below: `cars` keeps creation order, which need not be the order along the
// lane or in the traffic's own list. Call drive() before entry() or smallestGap(), since both read
// through `traffic`.
struct TrafficTest : ::testing::Test {
    eng::Runtime runtime;
    eng::Scene* scene = nullptr;
    TrafficSystem* traffic = nullptr;
    std::vector<eng::Object*> cars;

    void SetUp() override { scene = &test::liveEmptyScene(runtime, "City"); }
    /// Cars at these distances along the loop, then the traffic system, started by one frame.
    void drive(const std::vector<float>& at) {
        const LanePath path(kLoop.points);
        for (float d : at) {
            eng::Object* car = scene->createObject("car " + std::to_string(cars.size()));
            car->setTag("TrafficCar");
            // The small offset makes the snapping onto the lane visible: a car placed by hand need
            // not sit exactly on it.
            car->transform().setPosition(path.pointAt(d) + Vec3{0, 0.3f, -0.2f});  // roughly on the lane
            cars.push_back(car);
        }
        traffic = scene->createObject("traffic")->addComponent<TrafficSystem>();
        // The lane is set before the step, so the system already has it when it starts in that
        // frame.
        traffic->lanes = {kLoop};
        runtime.step();
    }
    // The car must still be in the traffic, because the search result is dereferenced without a
    // check for the end. Destroyed cars drop out of the list.
    const TrafficSystem::Car& entry(const eng::Object* car) const {
        return *std::find_if(traffic->cars().begin(), traffic->cars().end(),
                             [car](const TrafficSystem::Car& c) { return c.object == car; });
    }
    /// The smallest distance along the loop from a shown car to the next shown car ahead.
    float smallestGap() const {
        // Hidden cars are left out, as nobody has to keep a gap to them. The last car's gap runs
        // over the loop's end, whose length is 600: cars at 20 and 590 are 20 + 600 - 590 = 30
        // apart there. A single car gets the whole 600.
        std::vector<float> at;
        for (const auto& c : traffic->cars())
            if (c.object->activeInHierarchy()) at.push_back(c.distance);
        std::sort(at.begin(), at.end());
        float smallest = 1e9f;
        for (std::size_t i = 0; i < at.size(); ++i)
            smallest = std::min(smallest, i + 1 < at.size() ? at[i + 1] - at[i] : at[0] + 600 - at[i]);
        return smallest;
    }
};

TEST_F(TrafficTest, CarsFollowTheirLaneAsKinematicBodiesWithColliders) {
    drive({10});
    eng::Object* car = cars.front();
    auto* body = car->getComponent<eng::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    ASSERT_NE(car->getComponent<eng::BoxCollider>(), nullptr);
    EXPECT_TRUE(eng::approximately(car->transform().position(), {10, 0, 0}, 0.01f)) << "snapped onto the lane";
    // Four seconds at 60 frames a second, enough to reach the lane's speed yet at most about 60
    // units, well short of the corner at 200.
    runtime.step(240);
    const Vec3 p = car->transform().position();
    EXPECT_NEAR(p.z, 0, 1e-4f);
    EXPECT_GT(p.x, 40) << "it drove along the first side";
    EXPECT_GT(car->transform().forward().x, 0.99f) << "facing the way it goes";
    EXPECT_NEAR(entry(car).speed, 15, 0.1f) << "up to the lane's speed on the straight";
}

TEST_F(TrafficTest, CarsSlowDownForCornersAndTurnWithTheRoad) {
    drive({150});
    float slowest = 100;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        runtime.step();
        const float d = entry(cars.front()).distance;
        // The corner is at 200. The window takes in the end of the approach and the way out, so
        // the pull-away from rest at 150 is not mistaken for slowing down.
        if (d > 190 && d < 215) slowest = std::min(slowest, entry(cars.front()).speed);
    }
    EXPECT_LT(slowest, 15 * 0.6f) << "well below the limit through the corner";
    EXPECT_GT(slowest, 15 * 0.3f);
}

struct Bunch {
    std::string name;
    std::vector<float> at;
};

class TrafficGaps : public TrafficTest, public ::testing::WithParamInterface<Bunch> {};

TEST_P(TrafficGaps, TrafficKeepsItsGapsAndNeverPilesUp) {
    drive(GetParam().at);
    traffic->gap = 9;
    float smallest = smallestGap();
    for (int frame = 0; frame < 60 * 30; ++frame) {
        runtime.step();
        // The gap is sampled after every frame for thirty seconds, so a brief squeeze counts even
        // if the cars spread out again later.
        smallest = std::min(smallest, smallestGap());
    }
    // Each bunch starts with at least 10 units between neighbours, so no pair begins inside the
    // gap of 9. The small allowance is for float rounding.
    EXPECT_GE(smallest, 9 - 1e-3f);
    for (const auto& c : traffic->cars()) EXPECT_GT(c.speed, 5) << c.object->name() << " is moving";
}

// Nine cars bunched behind a slow one (crawling because it starts at rest), taken on in order along the
// lane, in no order, and straddling the loop's end.
INSTANTIATE_TEST_SUITE_P(StartingOrder, TrafficGaps,
                         ::testing::Values(Bunch{"AlongTheLane", {0, 10, 20, 30, 40, 55, 70, 90, 120}},
                                           Bunch{"Shuffled", {55, 0, 120, 30, 10, 90, 40, 70, 20}},
                                           Bunch{"AcrossTheLoopEnd", {500, 510, 520, 530, 545, 560, 570, 590, 20}}),
                         test::caseNames());

TEST_F(TrafficTest, AHiddenCarIsSkippedAndResumesWhenShownAgain) {
    drive({0, 12});
    eng::Object* front = cars[1];
    runtime.step(60);
    front->setActive(false);
    // Kept as a value, because the entry itself is read again after the car has been hidden for
    // two seconds.
    const float hiddenAt = entry(front).distance;
    runtime.step(120);
    EXPECT_EQ(entry(front).distance, hiddenAt) << "not moved while hidden";
    EXPECT_GT(entry(cars[0]).distance, hiddenAt) << "and nobody waited behind it";
    const float behindNow = entry(cars[0]).distance;

    // Shown again just behind the car that went by: it waits for its gap, then drives on from there.
    front->setActive(true);
    runtime.step(180);
    EXPECT_GT(entry(front).distance, hiddenAt + 5);
    EXPECT_GT(entry(cars[0]).distance, behindNow + 20);
    EXPECT_GE(smallestGap(), 9 - 1e-3f);
}

TEST_F(TrafficTest, ADestroyedCarLeavesTheTrafficAndAMissingLaneIsLogged) {
    drive({0, 20});
    scene->destroy(cars[0]);
    runtime.step();
    ASSERT_EQ(traffic->cars().size(), 1u) << "gone at once, before the traffic's next frame";
    EXPECT_EQ(traffic->cars().front().object, cars[1]);
    runtime.step();

    // The capture begins after the first traffic is set up, so it holds just what the second
    // system, which was given no lane, writes.
    eng::LogCapture log(runtime.log());
    scene->createObject("empty traffic")->addComponent<TrafficSystem>();
    runtime.step();
    EXPECT_EQ(log.texts(), std::vector<std::string>{"TrafficSystem on 'empty traffic' has no lane to drive on"});
}

TEST_F(TrafficTest, CarsOutliveTheTrafficThatDroveThem) {
    drive({0, 20});
    // Once this step has run, `traffic` must not be used again. The rest of the test works through
    // the cars, which belong to the scene.
    scene->destroy(&traffic->object());
    runtime.step();  // its last frame
    const eng::Vec3 stoppedAt = cars[1]->transform().position();
    runtime.step(10);
    EXPECT_EQ(cars[1]->transform().position(), stoppedAt);
    scene->destroy(cars[1]);
    runtime.step();
}

/// Notes the other object of every collision its object has.
struct HitNotes : eng::Component {
    // Set this before the first collision: the handler writes through it unchecked. Both objects
    // share one vector, so the order of the callbacks shows as well.
    std::vector<std::string>* notes = nullptr;
    void onCollisionEnter(const eng::Collision& c) override {
        notes->push_back(object().name() + " hit " + c.object->name());
    }
};

TEST_F(TrafficTest, ARocketFiredAtAMovingTrafficCarRaisesACollisionOnBothSides) {
    drive({60});
    std::vector<std::string> notes;
    cars.front()->addComponent<HitNotes>()->notes = &notes;
    runtime.step(60);
    // Fired from the roadside at 30 units per second, 30 units off, at where the car will be a second
    // from now as it speeds up.
    const TrafficSystem::Car& car = entry(cars.front());
    // In one second from speed v the car covers v + a/2. The car is still on the first side, which
    // runs along +X from the origin, so its distance along the lane serves directly as the x to
    // aim at.
    const float meetAt = car.distance + car.speed + traffic->acceleration / 2;
    eng::Object* rocket = scene->createObject("rocket");
    rocket->transform().setPosition({meetAt, 0.75f, -30});
    rocket->addComponent<eng::SphereCollider>(0.2f);
    auto* body = rocket->addComponent<eng::RigidBody>();
    // Without gravity the rocket stays at height 0.75 and covers its 30 units to the lane in
    // exactly one second.
    body->setUseGravity(false);
    body->setVelocity({0, 0, 30});
    rocket->addComponent<HitNotes>()->notes = &notes;
    // One and a half seconds leaves half a second to spare after the planned meeting.
    runtime.step(90);
    EXPECT_EQ(notes, (std::vector<std::string>{"car 0 hit rocket", "rocket hit car 0"}));
}

}  // namespace
}  // namespace plat

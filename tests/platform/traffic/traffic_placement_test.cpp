// Where the traffic puts its cars: the position and rotation each car gets at its distance along its
// lane, held bit for bit against the placement worked out from the lane alone, as it drives a
// segment's straight, rounds a corner and passes the loop's end; and which cars it leaves unwritten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "platform/traffic/traffic_system.h"
#include "support/case_names.h"
#include "support/live_scene.h"

namespace plat {
namespace {

using eng::Quat;
using eng::Vec3;

// A block of 200 x 100, its first corner at distance 200, driven at 15 units per second.
const TrafficLane kBlock{{{0, 0, 0}, {200, 0, 0}, {200, 0, 100}, {0, 0, 100}}, 15};
// A diamond: every straight slants across the axes.
const TrafficLane kDiamond{{{0, 0, 0}, {70, 0, 30}, {0, 0, 60}, {-70, 0, 30}}, 15};

struct Placement {
    Vec3 position;
    Quat rotation;
};

/// A car's placement from its lane alone: on the lane at its distance, facing along the chord from
/// 1.5 units behind to 1.5 units ahead (so it swings round a corner), as a transform keeps a rotation.
Placement fromLane(const LanePath& path, float distance) {
    Vec3 heading = path.pointAt(distance + 1.5f) - path.pointAt(distance - 1.5f);
    if (eng::sqrLength(heading) < 1e-6f) heading = path.directionAt(distance);
    return {path.pointAt(distance), eng::normalized(eng::lookRotation(heading))};
}

struct TrafficPlacement : ::testing::Test {
    eng::Runtime runtime;
    eng::Scene* scene = nullptr;
    TrafficSystem* traffic = nullptr;
    std::vector<eng::Object*> cars;

    void SetUp() override { scene = &test::liveEmptyScene(runtime, "City"); }
    /// Cars on `lane` at these distances, then the traffic, started by one frame.
    void drive(const TrafficLane& lane, const std::vector<float>& at) {
        const LanePath path(lane.points);
        for (float d : at) {
            eng::Object* car = scene->createObject("car " + std::to_string(cars.size()));
            car->setTag("TrafficCar");
            car->transform().setPosition(path.pointAt(d));
            cars.push_back(car);
        }
        traffic = scene->createObject("traffic")->addComponent<TrafficSystem>();
        traffic->lanes = {lane};
        runtime.step();
    }
    float distanceOf(const eng::Object* car) const {
        for (const TrafficSystem::Car& c : traffic->cars())
            if (c.object == car) return c.distance;
        ADD_FAILURE() << car->name() << " is not in the traffic";
        return 0;
    }
};

void expectSame(Quat a, Quat b, const std::string& where) {
    EXPECT_EQ(a.x, b.x) << where;
    EXPECT_EQ(a.y, b.y) << where;
    EXPECT_EQ(a.z, b.z) << where;
    EXPECT_EQ(a.w, b.w) << where;
}

struct Start {
    std::string name;
    float distance;
};

class TrafficPlacementFrom : public TrafficPlacement, public ::testing::WithParamInterface<Start> {};

// Twenty seconds from each start take the car onto another segment, or over the loop's end.
TEST_P(TrafficPlacementFrom, EveryFrameMatchesThePlacementFromTheLane) {
    drive(kBlock, {GetParam().distance});
    const LanePath path(kBlock.points);
    const float startedAt = distanceOf(cars[0]);
    for (int frame = 0; frame <= 1200; ++frame) {
        const float d = distanceOf(cars[0]);
        const Placement expected = fromLane(path, d);
        const std::string where = "frame " + std::to_string(frame) + ", distance " + std::to_string(d);
        EXPECT_EQ(cars[0]->transform().position(), expected.position) << where;
        expectSame(cars[0]->transform().rotation(), expected.rotation, where);
        runtime.step();
    }
    EXPECT_NE(path.segmentAt(distanceOf(cars[0])), path.segmentAt(startedAt)) << "it changed segment";
}

INSTANTIATE_TEST_SUITE_P(Lane, TrafficPlacementFrom,
                         ::testing::Values(Start{"MidStraight", 120}, Start{"ReachFromTheLoopStart", 1.5f},
                                           Start{"JustBeforeTheLoopEnd", 599.5f}, Start{"OnTheLoopStart", 0},
                                           Start{"ReachBeforeACorner", 198.5f}, Start{"OnACorner", 200},
                                           Start{"JustPastACorner", 200.75f}),
                         test::caseNames());

TEST_F(TrafficPlacement, ACarHeldUpBehindAnotherIsNotWrittenUntilItMoves) {
    // The gap is 9: the car at 0 has to wait until the one at 5 has pulled away by 4 more.
    drive(kBlock, {0, 5});
    const std::uint64_t waitingMark = cars[0]->transform().changeMark();
    const std::uint64_t leavingMark = cars[1]->transform().changeMark();
    runtime.step(10);
    EXPECT_EQ(distanceOf(cars[0]), 0);
    EXPECT_EQ(cars[0]->transform().changeMark(), waitingMark) << "a physics step need not read it again";
    EXPECT_NE(cars[1]->transform().changeMark(), leavingMark);
    runtime.step(120);
    EXPECT_GT(distanceOf(cars[0]), 0);
    EXPECT_NE(cars[0]->transform().changeMark(), waitingMark);
}

TEST_F(TrafficPlacement, OnASlantedStraightACarKeepsOneRotationAlongTheStraight) {
    drive(kDiamond, {10});
    const LanePath path(kDiamond.points);
    const Quat along = cars[0]->transform().rotation();
    for (int frame = 0; frame < 120; ++frame) {  // 10 to about 35 units, short of the first corner
        runtime.step();
        const float d = distanceOf(cars[0]);
        const Placement fromChord = fromLane(path, d);
        EXPECT_EQ(cars[0]->transform().position(), fromChord.position) << d;
        expectSame(cars[0]->transform().rotation(), along, "distance " + std::to_string(d));
        // The chord's rounding may turn it by a hair; the straight's own heading does not.
        EXPECT_GT(eng::dot(along, fromChord.rotation), 1 - 1e-6f) << d;
    }
    EXPECT_LT(distanceOf(cars[0]), path.segments()[0].span - 1.5f) << "still on the first straight";
}

}  // namespace
}  // namespace plat

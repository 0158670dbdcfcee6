// The edge of the gameplay scene's world: the wall a player sees, the water beyond, and the fail
// volumes that end the level for a player who leaves the playable city or falls out of the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/level/mission_fail.h"
#include "gameplay_scene_fixture.h"
#include "platform/joystick/virtual_joystick.h"
#include "platform/traffic/traffic_system.h"
#include "platform/vehicle/car_controller.h"
#include "support/case_names.h"

namespace {

// One fail zone entered, the failure dialog opened once, with the banner and interstitial it carries.
const std::vector<std::string> kFailedOnce{"col", "misionfail", "ShowSmartBanner", "ShowInterstitial"};

using eng::Vec3;
using test::GamePlayScene;
using WorldEdge = GamePlayScene;

const char* const kVolumes[] = {"north", "south", "east", "west", "above", "below"};

struct Box {
    Vec3 lo, hi;
};

Box boxOf(const eng::Object& o) {
    const auto* collider = o.getComponent<eng::BoxCollider>();
    const Vec3 centre = o.transform().transformPoint(collider->center());
    const Vec3 half = collider->size() * 0.5f;
    return {centre - half, centre + half};
}

eng::Object* volume(const eng::Scene& scene, const std::string& where) {
    return scene.find("MissionFail (" + where + ")");
}

TEST_F(WorldEdge, HasAWallRoundTheGroundWaterBeyondAndSixFailVolumes) {
    load();
    EXPECT_EQ(complaints(), std::vector<std::string>{});
    for (const char* where : {"north", "south", "east", "west"})
        EXPECT_NE(find(std::string("wall (") + where + ")"), nullptr) << where;
    EXPECT_NE(find("water"), nullptr);
    EXPECT_GE(scene->findAll("grove").size(), 20u);
    for (const char* where : kVolumes) {
        eng::Object* v = volume(*scene, where);
        ASSERT_NE(v, nullptr) << where;
        ASSERT_NE(v->getComponent<eng::BoxCollider>(), nullptr) << where;
        EXPECT_TRUE(v->getComponent<eng::BoxCollider>()->isTrigger()) << where;
        EXPECT_NE(v->getComponent<MissionFail>(), nullptr) << where;
    }
}

// Inside out: the streets and the traffic, then open land wide enough for the plane to turn round in,
// then the wall, then the ground's rim and water, and only then the fail volumes.
TEST_F(WorldEdge, TheWallComesWellBeyondTheCityAndTheFailVolumesBeyondTheWall) {
    load();
    const Box ground = boxOf(*find("ground"));
    const Box north = boxOf(*find("wall (north)"));
    const Box east = boxOf(*find("wall (east)"));
    const float wallInside = std::min(north.lo.z, east.lo.x);
    const float wallOutside = std::max(north.hi.z, east.hi.x);
    EXPECT_GE(north.hi.y, 2) << "the wall stops a car";
    EXPECT_LE(north.hi.y, 4) << "and stays low enough to look over";

    const eng::Transform& streets = find("streets")->transform();
    float cityReach = std::max({std::abs(streets.position().x) + streets.localScale().x / 2,
                                std::abs(streets.position().z) + streets.localScale().z / 2});
    for (const plat::TrafficLane& lane : find("Traffic")->getComponent<plat::TrafficSystem>()->lanes)
        for (const Vec3& p : lane.points) cityReach = std::max({cityReach, std::abs(p.x), std::abs(p.z)});
    EXPECT_GE(wallInside - cityReach, 150) << "open land between the city and the wall";

    EXPECT_LE(wallOutside, ground.hi.x) << "the wall stands on the ground";
    EXPECT_LE(wallOutside, ground.hi.z);
    for (const char* where : {"north", "south", "east", "west"}) {
        const Box b = boxOf(*volume(*scene, where));
        const float inner = std::min({std::abs(b.lo.x), std::abs(b.hi.x), std::abs(b.lo.z), std::abs(b.hi.z)});
        EXPECT_GT(inner, ground.hi.x) << where << " starts beyond the ground's rim";
        EXPECT_GE(b.hi.x - b.lo.x, 50) << where << " is thick enough that nothing steps through it";
        EXPECT_GE(b.hi.z - b.lo.z, 50) << where;
        EXPECT_LE(b.lo.y, boxOf(*volume(*scene, "below")).hi.y) << where << " reaches down to the volume below";
        EXPECT_GE(b.hi.y, boxOf(*volume(*scene, "above")).lo.y) << where << " reaches up to the one above";
    }
    const Box below = boxOf(*volume(*scene, "below"));
    EXPECT_LT(below.hi.y, ground.lo.y - 10) << "well under the ground and the water";
    EXPECT_GE(below.hi.x, boxOf(*volume(*scene, "east")).hi.x) << "under everything";
    EXPECT_GT(boxOf(*volume(*scene, "above")).lo.y, 400) << "far above the tallest building";
}

// On the ground nobody gets out: the wall stops the robot walking and the car driving at it, and the
// level goes on.
TEST_F(WorldEdge, TheWallStopsTheRobotWalkingAndTheCarDrivingAtIt) {
    load();
    const float wall = boxOf(*find("wall (north)")).lo.z;
    eng::Object* robot = controller->players[0];
    robot->transform().setPosition({100, 0, wall - 15});
    auto* stick = controller->p_joystick->getComponent<plat::VirtualJoystick>();
    stick->hold({0, 1});
    runtime->step(60 * 8);  // 40 units at a walk
    stick->release();
    EXPECT_LT(robot->transform().position().z, wall) << "the robot stays inside";
    EXPECT_GT(robot->transform().position().z, wall - 3) << "having walked up to the wall";

    robot->setActive(false);
    eng::Object* car = controller->players[1];
    car->transform().setPosition({-100, 0.9f, wall - 40});
    car->setActive(true);
    auto* drive = car->getComponent<plat::CarController>();
    drive->canControl = true;
    drive->controls.throttle = 1;
    runtime->step(60 * 6);
    EXPECT_LT(car->transform().position().z, wall) << "the car stays inside";
    EXPECT_GT(car->transform().position().z, wall - 6) << "having driven up to the wall";
    EXPECT_GT(car->transform().position().y, 0) << "on the ground";
    EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(WorldEdge, TheFailVolumesTouchNothingOfTheCity) {
    load();
    runtime->step(60);
    EXPECT_EQ(complaints(), std::vector<std::string>{});
}

struct FormCase {
    int index;
    const char* name;
};

class FormLeavingTheWorld : public GamePlayScene, public ::testing::WithParamInterface<FormCase> {
protected:
    // The level once the run's push handler has said it is ready and logged its token, two frames on, so
    // the log holds the level's own lines from then.
    void loadSettled(int level) {
        load(level);
        runtime->step(2);
    }
    // Shows the form as the only one, as the transformations leave it, and lets it fly.
    eng::Object* takeForm() {
        for (eng::Object* form : controller->players) form->setActive(false);
        eng::Object* form = controller->players.at(GetParam().index);
        form->setActive(true);
        return form;
    }
    // The level as it was before a failure: the failure dialog stops the clock and decides the level once,
    // and each way out is its own try.
    void undoFailure() {
        auto* dialogs = scene->findWithTag("MainCamera")->getComponent<GameDialogs_Vorn17>();
        dialogs->diaCalled = false;
        dialogs->failed->setActive(false);
        runtime->clock().setTimeScale(1);
    }
    // Only the volume under test fails the level, so the failure is its own.
    void armOnly(const char* where) {
        for (const char* v : kVolumes) volume(*scene, v)->getComponent<MissionFail>()->setEnabled(v == where);
    }
};

TEST_P(FormLeavingTheWorld, FlyingOutOfTheAirspaceAnyWayFailsTheLevel) {
    loadSettled(5);
    eng::Object* form = takeForm();
    auto* body = form->getComponent<eng::RigidBody>();
    body->setUseGravity(false);
    struct Way {
        const char* volume;
        Vec3 step;  // a plane's cruise: a unit a frame
    };
    for (const Way way : {Way{"north", {0, 0, 1}}, Way{"south", {0, 0, -1}}, Way{"east", {1, 0, 0}},
                          Way{"west", {-1, 0, 0}}, Way{"above", {0, 1, 0}}}) {
        for (const bool kinematic : {false, true}) {  // flying, and hanging where a transformation left it
            SCOPED_TRACE(std::string(way.volume) + (kinematic ? ", kinematic" : ", dynamic"));
            undoFailure();
            body->setIsKinematic(kinematic);
            armOnly(way.volume);
            const Box b = boxOf(*volume(*scene, way.volume));
            // Just short of the volume, 120 up (or in the middle, below the ceiling), then straight on in.
            Vec3 start{0, 120, 0};
            if (way.step.x > 0) start.x = b.lo.x - 20;
            if (way.step.x < 0) start.x = b.hi.x + 20;
            if (way.step.z > 0) start.z = b.lo.z - 20;
            if (way.step.z < 0) start.z = b.hi.z + 20;
            if (way.step.y > 0) start.y = b.lo.y - 20;
            form->transform().setPosition(start);
            runtime->step();
            log->clear();
            for (int frame = 0; frame < 40; ++frame) {
                form->transform().translate(way.step, eng::Space::World);
                runtime->step();
            }
            EXPECT_EQ(log->texts(), kFailedOnce);
        }
    }
}

TEST_P(FormLeavingTheWorld, FallingThroughTheGroundEndsInTheVolumeBelowAndFailsTheLevel) {
    loadSettled(5);
    eng::Object* form = takeForm();
    armOnly("below");
    form->getComponent<eng::RigidBody>()->setIsKinematic(false);
    form->getComponent<eng::RigidBody>()->setUseGravity(true);
    form->transform().setPosition({0, -10, -30});  // under the ground's slab, falling
    log->clear();
    runtime->step(120);
    EXPECT_EQ(log->texts(), kFailedOnce);
    EXPECT_GT(form->transform().position().y, boxOf(*volume(*scene, "below")).lo.y) << "caught on the way down";
}

INSTANTIATE_TEST_SUITE_P(FiveForms, FormLeavingTheWorld,
                         ::testing::Values(FormCase{0, "robot"}, FormCase{1, "car"}, FormCase{2, "bike"},
                                           FormCase{3, "helicopter"}, FormCase{4, "plane"}),
                         test::caseNames());

}  // namespace

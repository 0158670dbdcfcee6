/*
 * Builds the packages demo scene headless and drives it for ten simulated seconds, checking that
 * its parts work side by side. The fixture loads the scene and steps one frame; the test then
 * presses the controls, records starting positions, runs the frames and compares positions, speeds
 * and shots at the end. A log capture opened before the scene is loaded turns a stray message into
 * a failure.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "engine/ui/button.h"
#include "packages_demo_scene.h"
#include "platform/joystick/virtual_joystick.h"
#include "platform/motorbike/bike_controller.h"
#include "platform/traffic/traffic_system.h"
#include "platform/vehicle/car_controller.h"
#include "platform/weapons/launcher.h"

namespace plat {
namespace {

struct PackagesDemoTest : ::testing::Test {
    eng::Runtime runtime;
    // Declared after the runtime because it is built from the runtime's log, and so it is also
    // destroyed first.
    eng::LogCapture log{runtime.log()};
    eng::Scene* scene = nullptr;

    void SetUp() override {
        runtime.scenes().addScene("PackagesDemo", test::buildPackagesDemoScene);
        runtime.scenes().loadScene("PackagesDemo");
        runtime.step();
        scene = runtime.activeScene();
        ASSERT_NE(scene, nullptr);
    }
    void run(float seconds) { runtime.step(static_cast<int>(seconds * 60 + 0.5f)); }
    eng::Object* named(const char* name) {
        eng::Object* o = scene->find(name);
        // A function that returns a value cannot use ASSERT_NE, so a missing name is recorded as a
        // failure and null is returned.
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
};

TEST_F(PackagesDemoTest, RunsHeadlessWithTheTrafficDrivingRoundAndEveryPackageAnswering) {
    std::map<const eng::Object*, eng::Vec3> start;
    for (eng::Object* car : scene->findGameObjectsWithTag("TrafficCar")) start[car] = car->transform().position();
    // Stops here if the count is off, since an empty map would let the distance loop below pass
    // without checking a car.
    ASSERT_EQ(start.size(), static_cast<std::size_t>(test::demo::kTrafficCars));

    // The player's car on its pedals, the bike on its controls, the robot on the joystick, the launcher firing.
    eng::Object* controls = named(test::demo::kCarControls);
    controls->findChild("press(throttle)")->getComponent<eng::Button>()->pointerDown();
    auto* bike = named(test::demo::kBike)->getComponent<BikeController>();
    bike->controls.throttle = 1;
    auto* stick = named(test::demo::kJoystick)->getComponent<VirtualJoystick>();
    stick->hold({0, 1});
    const eng::Vec3 robotFrom = named(test::demo::kRobot)->transform().position();
    auto* launcher = named(test::demo::kLauncher)->getComponent<Launcher>();
    int shots = 0;
    for (int frame = 0; frame < 10 * 60; ++frame) {
        // Asks on 60 frames in a row, one second, and counts only the accepted calls, so the
        // launcher's own firing interval decides the total of 4.
        if (frame < 60) shots += launcher->shoot() ? 1 : 0;
        runtime.step();
    }

    for (const auto& [car, from] : start)
        EXPECT_GT(eng::distance(car->transform().position(), from), 30) << car->name() << " drove on";
    const auto* traffic = named(test::demo::kTraffic)->getComponent<TrafficSystem>();
    for (const auto& car : traffic->cars()) EXPECT_GT(car.speed, 3) << car.object->name() << " is not stuck";
    EXPECT_GT(named(test::demo::kCar)->getComponent<CarController>()->speed(), 20) << "the car drove off on its pedal";
    EXPECT_GT(bike->speed(), 20);
    EXPECT_GT(eng::distance(named(test::demo::kRobot)->transform().position(), robotFrom), 45)
        << "walked by the joystick";
    EXPECT_EQ(shots, 4) << "four rockets a second";
    for (const eng::LogLine& line : log.lines()) ADD_FAILURE() << "unexpected log line: " << line.text;
}

}  // namespace
}  // namespace plat

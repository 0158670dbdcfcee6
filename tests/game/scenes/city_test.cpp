// The city as it stands in the gameplay scene: ground, streets, buildings, furniture and traffic.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "gameplay_scene_fixture.h"
#include "platform/traffic/traffic_system.h"

namespace {

using test::GamePlayScene;
using City = GamePlayScene;

// Collects the y size of each building's box in the order the scene visits them. Tests use the
// list as a fingerprint of the generated city, so the order counts as much as the values. Every
// object named "building" must have a box collider, since the pointer is followed unchecked.
std::vector<float> buildingHeights(const eng::Scene& scene) {
    std::vector<float> heights;
    scene.forEachObject([&](eng::Object& o) {
        if (o.name() == "building") heights.push_back(o.getComponent<eng::BoxCollider>()->size().y);
    });
    return heights;
}

// Blocks are named by indices that start at 0, so a grid of six by six ends at "block 5,5" and
// "block 6,0" must not exist.
TEST_F(City, StandsOnAGroundWithStreetsBlocksAndFurniture) {
    load();
    ASSERT_NE(find("ground"), nullptr);
    EXPECT_NE(find("ground")->getComponent<eng::BoxCollider>(), nullptr);
    EXPECT_NE(find("streets"), nullptr);
    EXPECT_NE(find("block 0,0"), nullptr);
    EXPECT_NE(find("block 5,5"), nullptr);
    EXPECT_EQ(find("block 6,0"), nullptr);
    EXPECT_FALSE(scene->findAll("lamp").empty());
    EXPECT_FALSE(scene->findAll("tree").empty());
    EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(City, HasBuildingsOfVariedHeightsWithinTheLayoutsRange) {
    load();
    const std::vector<float> heights = buildingHeights(*scene);
    // Stops the test if there are too few buildings, and so also keeps the minimum and maximum
    // below from being taken of an empty list.
    ASSERT_GT(heights.size(), 30u);
    for (float h : heights) {
        EXPECT_GE(h, 8);
        EXPECT_LE(h, 64);
    }
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    EXPECT_GT(*high - *low, 25) << "a skyline, not a wall";
}

// The second argument of load is the seed. Each load builds the scene afresh, so the first heights
// are kept as plain values, which outlast the scene they came from.
TEST_F(City, TheSameSeedBuildsTheSameCityAndAnotherSeedAnother) {
    load(2, 11);
    const std::vector<float> first = buildingHeights(*scene);
    load(2, 11);
    EXPECT_EQ(buildingHeights(*scene), first);
    load(2, 12);
    EXPECT_NE(buildingHeights(*scene), first);
}

// A block's position is its corner with the lowest x and z, and it reaches 60 from there along
// both axes. With a corner at x = -220 the block ends at -160, so a building 20 wide must have its
// centre between -210 and -170.
TEST_F(City, NoBuildingStandsOnAStreet) {
    load();
    scene->forEachObject([&](eng::Object& o) {
        if (o.name() != "building") return;
        const eng::Vec3 at = o.transform().position();
        const eng::Vec3 size = o.getComponent<eng::BoxCollider>()->size();
        const eng::Vec3 corner = o.parent()->transform().position();
        EXPECT_GE(at.x - size.x / 2, corner.x) << "building pokes out of its block";
        EXPECT_LE(at.x + size.x / 2, corner.x + 60);
        EXPECT_GE(at.z - size.z / 2, corner.z);
        EXPECT_LE(at.z + size.z / 2, corner.z + 60);
    });
}

// Every car must be more than 5 from its starting point after 120 steps, two seconds. That is
// measured in a straight line, so a car that is stuck or barely creeping fails the test.
TEST_F(City, TrafficDrivesItsCarsAlongTheRingRoads) {
    load();
    const std::vector<eng::Object*> cars = scene->findGameObjectsWithTag("TrafficCar");
    ASSERT_EQ(cars.size(), 48u);
    auto* traffic = find("Traffic")->getComponent<plat::TrafficSystem>();
    EXPECT_EQ(traffic->lanes.size(), 6u);
    EXPECT_EQ(traffic->cars().size(), 48u);
    std::vector<eng::Vec3> before;
    for (eng::Object* car : cars) before.push_back(car->transform().position());
    runtime->step(120);
    int moved = 0;
    for (std::size_t i = 0; i < cars.size(); ++i)
        if (eng::distance(cars[i]->transform().position(), before[i]) > 5) ++moved;
    EXPECT_EQ(moved, 48);
}

// Takes the shipped layout and changes nothing but the car count, so lanes and streets stay the
// real ones.
TEST_F(City, AThousandCarsUnderTheCapAllJoinTheTrafficAsKinematicBodies) {
    const std::string file = "city/vorn_gameplay_city.json";
    std::string layout = test::readFile(test::sourceAssets() / file);
    const std::string shipped = "\"cars\": 48,";
    const std::size_t at = layout.find(shipped);
    // The search needs the exact spelling in the shipped file. If the count or the spacing there
    // changes, the test stops here and does not replace text at a position that was never found.
    ASSERT_NE(at, std::string::npos);
    layout.replace(at, shipped.size(), "\"cars\": 1000,");
    test::TempDir assets;
    test::writeFile(assets / file, layout);

    load(2, 0, assets.path());
    const std::vector<eng::Object*> cars = scene->findGameObjectsWithTag("TrafficCar");
    EXPECT_EQ(cars.size(), 1000u);
    EXPECT_EQ(find("Traffic")->getComponent<plat::TrafficSystem>()->cars().size(), 1000u);
    const auto notKinematic = std::count_if(cars.begin(), cars.end(), [](const eng::Object* car) {
        const auto* body = car->getComponent<eng::RigidBody>();
        // A car without any rigid body is counted as a failure too, and the pointer is not
        // followed in that case.
        return !body || !body->isKinematic();
    });
    EXPECT_EQ(notKinematic, 0);
}

// With an empty assets folder the reader has no file to work from. The ground is still built and
// the robot can still fly, but there are no cars.
TEST_F(City, AMissingCityFileIsLoggedAndTheLevelIsStillPlayable) {
    test::TempDir emptyAssets;
    load(2, 0, emptyAssets.path());
    ASSERT_FALSE(log->lines().empty());
    EXPECT_NE(log->texts()[0].find("City layout: can't read"), std::string::npos);
    EXPECT_NE(find("ground"), nullptr);
    EXPECT_TRUE(scene->findGameObjectsWithTag("TrafficCar").empty());
    EXPECT_EQ(controller->current_obj->name(), "robot");
    controller->onflymode(true);
    // Two and a half seconds of flight, in which the robot has to climb above 20.
    runtime->step(150);
    EXPECT_GT(controller->current_obj->transform().position().y, 20);
}

}  // namespace

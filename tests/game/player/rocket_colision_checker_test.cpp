/*
 * Checks how a traffic car is destroyed, by a flying rocket or by a direct call to show_damgaecar.
 * Both ways lead to the same result: the car is counted and hidden, an explosion is made from one
 * template and a wreck from another, and the wreck's parts come loose, get a random push and are
 * gone two seconds later. The collision tests launch rockets and let physics run for a second,
 * while the tests of placement, pushes and lifetime skip the flight. The last test covers how a
 * rocket template is given the two templates it needs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "car_destruction_world.h"
#include "engine/math/quat.h"
#include "support/case_names.h"

namespace {

using eng::Object;
using eng::Vec3;
using test::CarDestructionWorld;

using RocketTest = CarDestructionWorld;

TEST_F(RocketTest, ARocketThatHitsATrafficCarCountsItHidesItAndLeavesTheExplosionAndTheWreck) {
    Object* car = trafficCar({0, 0, 20});
    // At 40 units a second the rocket covers the 20 units to the car in about half a second, well
    // inside the one second run.
    rocket({0, 0.75f, 0}, {0, 0, 40});
    run(1);
    EXPECT_EQ(hits(), 1);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(objectsNamed("boom").size(), 1u);
    // The four parts are the wreck itself, door, handle and bonnet.
    EXPECT_EQ(wreckParts(), 4u);
    EXPECT_EQ(objectsNamed("rocket").size(), 1u) << "the rocket is not removed by the hit";
}

// What a rocket runs into besides a traffic car: nothing is counted, hidden or made.
struct Obstacle {
    std::string name;
    std::string tag;
    // Physics may report contacts differently for a body and for a bare collider, so both kinds
    // are tried with the same expectation.
    bool moving;  // a kinematic body, as vehicles have, rather than a static collider
};

class RocketObstacleTest : public CarDestructionWorld, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(RocketObstacleTest, ARocketThatHitsAnythingButATrafficCarChangesNothing) {
    Object* thing = scene->createObject(GetParam().name);
    thing->setTag(GetParam().tag);
    thing->transform().setPosition({0, 0, 20});
    // The raised centre puts the box on the ground, from y 0 to 10 and z 17 to 23, so a rocket at
    // height 0.75 meets its face after 17 / 40 = 0.425 seconds.
    thing->addComponent<eng::BoxCollider>(Vec3{6, 10, 6})->setCenter({0, 5, 0});
    if (GetParam().moving) thing->addComponent<eng::RigidBody>()->setIsKinematic(true);
    // This car stands 30 to the side of the flight path. It shows that a wrong hit does not take
    // some other car in the scene.
    Object* car = trafficCar({30, 0, 20});
    rocket({0, 0.75f, 0}, {0, 0, 40});
    run(1);
    EXPECT_EQ(hits(), 0);
    EXPECT_TRUE(thing->activeSelf());
    EXPECT_TRUE(car->activeSelf());
    EXPECT_TRUE(objectsNamed("boom").empty());
    EXPECT_EQ(wreckParts(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, RocketObstacleTest,
                         ::testing::Values(Obstacle{"building", "Untagged", false},
                                           Obstacle{"untagged vehicle", "Untagged", true},
                                           Obstacle{"player vehicle", "Player", true},
                                           Obstacle{"enemy crate", "Enemy", true}),
                         test::caseNames());

TEST_F(RocketTest, ASecondRocketThroughADestroyedCarCountsNothing) {
    trafficCar({0, 0, 20});
    rocket({0, 0.75f, 0}, {0, 0, 40});
    run(1);
    // The second shot only means something if the first one destroyed the car, so the test stops
    // here otherwise.
    ASSERT_EQ(hits(), 1);
    rocket({0, 0.75f, 0}, {0, 0, 40});
    run(1);
    EXPECT_EQ(hits(), 1) << "a hidden car is out of the physics world";
    EXPECT_EQ(objectsNamed("boom").size(), 1u);
}

TEST_F(RocketTest, TwoRocketsThatHitACarInTheSameStepDestroyItOnce) {
    trafficCar({0, 0, 20});
    // The two rockets start 10 to either side and fly at the same speed, so they touch the car in
    // the same step. The first contact handled has to rule out the second, or the car would be
    // counted twice and leave two wrecks.
    rocket({-10, 0.75f, 20}, {40, 0, 0});
    rocket({10, 0.75f, 20}, {-40, 0, 0});
    run(1);
    EXPECT_EQ(hits(), 1);
    EXPECT_EQ(objectsNamed("boom").size(), 1u);
    EXPECT_EQ(wreckParts(), 4u);
}

TEST_F(RocketTest, TheExplosionStandsAtTheCarUnturnedAndTheWreckTakesTheCarsPlaceAndHeading) {
    // The 90 degree heading separates the two rules: the explosion ignores it and the wreck copies
    // it.
    Object* car = trafficCar({12, 0, -7}, 90);
    destruction->show_damgaecar(car);
    ASSERT_EQ(objectsNamed("boom").size(), 1u);
    const Object* boom = objectsNamed("boom").front();
    EXPECT_EQ(boom->transform().position(), (Vec3{12, 0, -7}));
    EXPECT_TRUE(eng::approximately(boom->transform().rotation(), eng::Quat::identity(), 1e-5f));
    const Object* wreck = objectsNamed("wreck").front();
    EXPECT_EQ(wreck->transform().position(), (Vec3{12, 0, -7}));
    EXPECT_TRUE(eng::approximately(wreck->transform().rotation(), car->transform().rotation(), 1e-5f));
    const Object* door = objectsNamed("door").front();
    // The door ends 1 along negative z and 0.5 up from the car. Its offset has to be turned with
    // the wreck before it is cut loose, or it would jump to another side.
    EXPECT_TRUE(eng::approximately(door->transform().position(), {12, 0.5f, -8}, 1e-4f))
        << "a part comes loose where it was on the turned wreck";
}

TEST_F(RocketTest, EveryWreckPartFliesAloneWithItsOwnPushThatNeverPointsDown) {
    constexpr int kCars = 25;
    int pushedLeft = 0, pushedRight = 0, pushedUp = 0;
    std::vector<Vec3> pushes;
    // 25 cars with four parts give 100 pushes, enough that more than 10 to the left, to the right
    // and in the upper half of the height range can be expected of any fair draw.
    for (int i = 0; i < kCars; ++i) {
        destruction->show_damgaecar(trafficCar({i * 10.0f, 0, 0}));
        for (const char* name : {"wreck", "door", "handle", "bonnet"}) {
            // No time passes in the loop, so the parts of earlier cars are still there. The last
            // object of that name is the one just made.
            const Object* part = objectsNamed(name).back();
            EXPECT_EQ(part->parent(), nullptr) << name << " stands alone";
            // Exactly one body is required, since the velocity read below would be ambiguous with
            // two.
            const auto bodies = part->getComponents<eng::RigidBody>();
            ASSERT_EQ(bodies.size(), 1u) << name;
            const Vec3 push = bodies.front()->velocity();  // mass 1: the velocity is the impulse
            EXPECT_GE(push.y, 0) << name;
            EXPECT_LE(push.y, 10) << name;
            EXPECT_LE(std::abs(push.x), 10) << name;
            EXPECT_LE(std::abs(push.z), 10) << name;
            pushedLeft += push.x < 0;
            pushedRight += push.x > 0;
            pushedUp += push.y > 5;
            pushes.push_back(push);
        }
    }
    EXPECT_EQ(hits(), kCars);
    EXPECT_GT(pushedLeft, 10) << "directions are random";
    EXPECT_GT(pushedRight, 10);
    EXPECT_GT(pushedUp, 10);
    EXPECT_NE(pushes[0], pushes[1]) << "each part draws its own push";
}

TEST_F(RocketTest, ThePushesComeFromTheRunsRandomSoTheSameSeedThrowsTheWreckTheSameWay) {
    auto pushes = [&](float x) {
        // Seeding again before each car makes both draw the same numbers. The cars stand at x 0
        // and 20, so equal results also show that the place has no influence.
        runtime.random().seed(7);
        destruction->show_damgaecar(trafficCar({x, 0, 0}));
        std::vector<Vec3> out;
        for (const char* name : {"wreck", "door", "handle", "bonnet"})
            out.push_back(objectsNamed(name).back()->getComponent<eng::RigidBody>()->velocity());
        return out;
    };
    const std::vector<Vec3> first = pushes(0);
    EXPECT_EQ(pushes(20), first);
}

TEST_F(RocketTest, APartThatHasARigidBodyKeepsItAndTakesThePushByItsMass) {
    // The body is put on the template, so the loose part arrives with one. It must be reused with
    // its mass: an impulse of at most 10 gives at most 10 / 4 = 2.5 in speed, and a fresh body of
    // mass 1 could exceed that.
    destruction->dummyCar->findChild("bonnet")->addComponent<eng::RigidBody>()->setMass(4);
    destruction->show_damgaecar(trafficCar({0, 0, 0}));
    const auto bodies = objectsNamed("bonnet").front()->getComponents<eng::RigidBody>();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_LE(bodies.front()->velocity().y, 10.0f / 4 + 1e-4f);
    EXPECT_LE(std::abs(bodies.front()->velocity().x), 10.0f / 4 + 1e-4f);
}

TEST_F(RocketTest, TheWrecksPartsAreAllGoneTwoSecondsAfterTheHitAndTheExplosionIsLeftToItself) {
    destruction->show_damgaecar(trafficCar({0, 0, 0}));
    // The two runs end at 1.95 and 2.05 seconds, which leaves a margin of 0.05 on either side of
    // the two second limit.
    run(1.95f);
    EXPECT_EQ(wreckParts(), 4u);
    run(0.1f);
    EXPECT_EQ(wreckParts(), 0u);
    EXPECT_EQ(objectsNamed("boom").size(), 1u) << "this template has nothing that removes it";
}

TEST_F(RocketTest, ACheckerWithoutTemplatesStillCountsAndHidesTheCar) {
    // With both templates null there is nothing to copy, but the count and the hiding must not
    // depend on them.
    destruction->bulletCarExplosion = nullptr;
    destruction->dummyCar = nullptr;
    Object* car = trafficCar({0, 0, 0});
    destruction->show_damgaecar(car);
    EXPECT_EQ(hits(), 1);
    EXPECT_FALSE(car->activeSelf());
}

TEST_F(RocketTest, AnArmedRocketTemplateGivesEveryCopyTheHubsExplosionAndWreck) {
    Object* original = scene->createTemplate("rocket template");
    game::armRocket(*original, *destruction);
    // The template is armed before it is copied, so the copy has to carry the component along with
    // its references.
    Object* copy = scene->instantiate(*original, {}, eng::Quat::identity());
    auto* armed = copy->getComponent<RocketColisionChecker>();
    ASSERT_NE(armed, nullptr);
    // The pointers are compared: a copied rocket refers to the same templates as the hub and not
    // to duplicates of them.
    EXPECT_EQ(armed->bulletCarExplosion.get(), destruction->bulletCarExplosion.get());
    EXPECT_EQ(armed->dummyCar.get(), destruction->dummyCar.get());
}

}  // namespace

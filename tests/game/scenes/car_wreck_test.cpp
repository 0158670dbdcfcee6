// The wreck and the explosion as the gameplay scene has them, and a traffic car destroyed there.
#include "game/scenes/car_wreck.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/media/renderers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/player/rocket_colision_checker.h"
#include "game/player/traffic_car_damage_receiver.h"
#include "gameplay_scene_fixture.h"

namespace {

using eng::Object;
using test::GamePlayScene;

struct CarWreck : GamePlayScene {
    // The checker on the object tagged "controls" holds the explosion and wreck templates, and
    // rockets are armed from it as well.
    RocketColisionChecker* destruction() const {
        return scene->findWithTag("controls")->getComponent<RocketColisionChecker>();
    }
    /// The roots that `act` made which carry a rigid body: the wreck's parts.
    template <class Act>
    std::vector<eng::Ref<Object>> partsMadeBy(Act act) {
        // The addresses are only compared, to tell old roots from new ones, and are never
        // followed.
        std::set<const Object*> before;
        for (const auto& root : scene->roots()) before.insert(root.get());
        act();
        // Held as references that turn false once the object is destroyed, so a test can keep the
        // list while the parts disappear and ask each one whether it still exists.
        std::vector<eng::Ref<Object>> parts;
        for (const auto& root : scene->roots())
            if (!before.count(root.get()) && root->getComponent<eng::RigidBody>()) parts.emplace_back(root.get());
        return parts;
    }
};

// The template is not in play, so its parts are looked up with the flag that takes in inactive
// children too. The test takes 1 as a part's full width, so each collider's x size has to stay
// below it.
TEST_F(CarWreck, EveryPartOfTheWreckTemplateThatShowsHasABoxSmallerThanItself) {
    load();
    Object* wreck = destruction()->dummyCar;
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreck->isTemplate());
    const auto parts = wreck->getComponentsInChildren<eng::MeshRenderer>(true);
    ASSERT_GE(parts.size(), 4u);
    for (const eng::MeshRenderer* part : parts) {
        const auto* box = part->getComponent<eng::BoxCollider>();
        ASSERT_NE(box, nullptr) << part->object().name();
        EXPECT_LT(box->size().x, 1);
    }
}

// Checks the wiring that the destruction tests below rely on: both templates are set, and every
// car tagged as traffic has a damage receiver with 100 hit points and one hit sound.
TEST_F(CarWreck, TheHubDestroysCarsWithTheExplosionAndTheWreckAndEveryTrafficCarCanBeWornDown) {
    load();
    EXPECT_NE(destruction()->bulletCarExplosion, nullptr);
    EXPECT_NE(destruction()->dummyCar, nullptr);
    const auto cars = scene->findGameObjectsWithTag("TrafficCar");
    ASSERT_FALSE(cars.empty());
    for (const Object* car : cars) {
        const auto* damage = car->getComponent<game::TrafficCarDamageReceiver>();
        ASSERT_NE(damage, nullptr) << car->name();
        EXPECT_EQ(damage->hitPoints(), 100);
        ASSERT_EQ(damage->hitSounds.size(), 1u);
        EXPECT_EQ(damage->hitSounds.front()->name, "hit");
    }
}

// Three hits of 40 against 100 hit points: two leave 20, and the third destroys the car. The 90
// and 31 steps that follow add up to 121, one more than two seconds at 60 steps a second.
TEST_F(CarWreck, ACarWornDownInTheCityBlowsUpAndItsWreckLandsOnTheStreetAndIsGoneTwoSecondsLater) {
    load();
    runtime->step(30);  // the traffic is under way
    Object* car = scene->findGameObjectsWithTag("TrafficCar").front();
    // Taken before the hits. No step runs between here and the explosion, so the two positions can
    // be compared exactly.
    const eng::Vec3 where = car->transform().position();
    auto* damage = car->getComponent<game::TrafficCarDamageReceiver>();
    damage->applyDamage(40);
    damage->applyDamage(40);
    // Only the last hit is wrapped, so the list holds what the destruction itself made.
    const auto parts = partsMadeBy([&] { damage->applyDamage(40); });
    EXPECT_EQ(RoboTransformControler_Vorn17::carshitcount, 1);
    EXPECT_FALSE(car->activeSelf());
    ASSERT_NE(find("CarExplosion"), nullptr);
    EXPECT_EQ(find("CarExplosion")->transform().position(), where);
    EXPECT_GE(parts.size(), 4u);

    // One and a half seconds in, the parts must still exist and lie on the street.
    runtime->step(90);
    int shown = 0;
    for (const auto& part : parts) {
        // A part that is already gone must stop the test here, because the lines below dereference
        // it.
        ASSERT_TRUE(part);
        if (!part->getComponent<eng::MeshRenderer>()) continue;  // the bare root falls out of sight
        ++shown;
        EXPECT_GT(part->transform().position().y, -0.5f) << part->name() << " has not sunk through the street";
    }
    EXPECT_GE(shown, 4);
    runtime->step(31);
    for (const auto& part : parts) EXPECT_FALSE(part) << "every part is gone 2 s after the hit";
    EXPECT_EQ(find("CarExplosion"), nullptr) << "the explosion has burnt out";
    // Still 1: clearing away the wreck and the explosion does not count the car a second time.
    EXPECT_EQ(RoboTransformControler_Vorn17::carshitcount, 1);
}

// The rocket starts 5 above the car and falls at 80 a second, about 1.33 a step. Ten steps cover
// some 13, so it reaches the car well within them although the car drives on meanwhile.
TEST_F(CarWreck, ARocketArmedFromTheHubDestroysTheTrafficCarItHits) {
    load();
    runtime->step(30);
    Object* car = scene->findGameObjectsWithTag("TrafficCar").front();
    Object* rocket = scene->createObject("rocket");
    rocket->transform().setPosition(car->transform().position() + eng::Vec3{0, 5, 0});
    rocket->addComponent<eng::SphereCollider>(0.25f);
    auto* body = rocket->addComponent<eng::RigidBody>();
    // Without gravity the downward speed stays at the 80 set below.
    body->setUseGravity(false);
    body->setVelocity({0, -80, 0});
    game::armRocket(*rocket, *destruction());
    runtime->step(10);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(RoboTransformControler_Vorn17::carshitcount, 1);
    EXPECT_NE(find("CarExplosion"), nullptr);
}

}  // namespace

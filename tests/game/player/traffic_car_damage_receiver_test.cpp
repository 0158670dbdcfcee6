/*
 * Checks the hit points of a traffic car, which take damage in portions until the car is destroyed
 * through the same hub that handles rocket hits. Damage is applied directly to the receiver; the
 * tests then read the points, the hub's count, the sounds and what is left in the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "car_destruction_world.h"

namespace {

using eng::Object;
using test::CarDestructionWorld;

using TrafficCarDamageTest = CarDestructionWorld;

game::TrafficCarDamageReceiver* receiverOf(Object* car) { return car->getComponent<game::TrafficCarDamageReceiver>(); }

TEST_F(TrafficCarDamageTest, ACarHitForFortyThreeTimesIsDestroyedOnTheThirdHitAndCountedOnce) {
    Object* car = trafficCar({0, 0, 0});
    auto* damage = receiverOf(car);
    EXPECT_EQ(damage->hitPoints(), 100);
    struct After {
        float points;
        int hits;
        bool shown;
    };
    // 100 points less 40 a hit give 60, 20 and -20. The rest is not clamped at zero, and the car
    // goes down on the hit that crosses it.
    const After expected[] = {{60, 0, true}, {20, 0, true}, {-20, 1, false}};
    for (const After& after : expected) {
        damage->applyDamage(40);
        EXPECT_EQ(damage->hitPoints(), after.points);
        EXPECT_EQ(hits(), after.hits);
        EXPECT_EQ(car->activeSelf(), after.shown);
    }
    ASSERT_EQ(sounds.size(), 3u) << "a hit sound for each hit";
    for (const std::string& sound : sounds) EXPECT_TRUE(sound == "hit_a" || sound == "hit_b") << sound;
    EXPECT_EQ(objectsNamed("boom").size(), 1u);
    EXPECT_EQ(wreckParts(), 4u);

    damage->applyDamage(40);
    EXPECT_EQ(hits(), 1) << "a destroyed car takes no more";
    EXPECT_EQ(damage->hitPoints(), -20);
    EXPECT_EQ(sounds.size(), 3u) << "nor any sound";
    EXPECT_EQ(objectsNamed("boom").size(), 1u);
}

TEST_F(TrafficCarDamageTest, ACarShownAgainTakesItsFullHitPointsBackAndCanBeDestroyedAndCountedAgain) {
    Object* car = trafficCar({0, 0, 0});
    auto* damage = receiverOf(car);
    damage->applyDamage(120);
    ASSERT_EQ(hits(), 1);
    // Showing the car restores 100 points from the -20 left over. Then 99 leaves 1 point and the
    // car stands, and 1 more brings it to exactly 0.
    car->setActive(true);
    EXPECT_EQ(damage->hitPoints(), 100);
    damage->applyDamage(99);
    EXPECT_EQ(hits(), 1);
    damage->applyDamage(1);
    EXPECT_EQ(hits(), 2) << "exactly 0 points left is destroyed";
    EXPECT_FALSE(car->activeSelf());
}

TEST_F(TrafficCarDamageTest, WithoutTheHubTheCarIsHiddenAndNotCounted) {
    scene->destroy(scene->findWithTag("controls"));
    // The removal takes effect at the end of a frame, so one is stepped before the car is made;
    // otherwise the hub could still be found.
    runtime.step();
    Object* car = trafficCar({0, 0, 0});
    receiverOf(car)->applyDamage(100);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(hits(), 0);
    EXPECT_EQ(wreckParts(), 0u);
}

}  // namespace

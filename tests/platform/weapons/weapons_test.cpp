/*
 * Checks a launcher, its projectiles and a damage receiver in a live, empty scene, stepping the
 * runtime by hand so that timing is counted in frames, sixty to the second. The fixture builds a
 * launcher with a rocket template and a target car, and subclasses of the launcher and the
 * receiver record the hook calls. A test shoots or applies damage, steps frames where time
 * matters, then reads the counters, the hit points or the log of audio events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/media/media_events.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "platform/weapons/damage_receiver.h"
#include "platform/weapons/launcher.h"
#include "platform/weapons/projectile.h"
#include "support/live_scene.h"

namespace plat {
namespace {

using eng::Vec3;

/// The game's way of extending the launcher: it counts what the hooks hear.
class CountingLauncher : public Launcher {
public:
    int muzzleCalls = 0;
    // Raw pointers that stay listed after a projectile is removed, so read through one only within
    // its lifetime.
    std::vector<eng::Object*> launched;

protected:
    void onMuzzleEffect() override { ++muzzleCalls; }
    void onProjectileLaunched(eng::Object& projectile) override { launched.push_back(&projectile); }
};

/// The game's receiver: notes its destruction and hides its object, as the traffic cars do.
class CountingReceiver : public DamageReceiver {
public:
    int destroyedCalls = 0;

protected:
    void onDestroyed() override {
        ++destroyedCalls;
        // The hiding matters to the tests: only a hidden car can be shown again, which is what
        // restores its hit points.
        object().setActive(false);
    }
};

struct WeaponsTest : ::testing::Test {
    std::vector<std::string> sounds;  // before the runtime: its teardown still reports stops
    eng::Connection soundsHeard;
    eng::Runtime runtime;
    eng::Scene* scene = nullptr;

    void SetUp() override {
        // An entry reads "object:clip", such as "One shot audio:hit1". The handler does not tell
        // kinds of event apart, so a reported stop adds an entry too.
        soundsHeard = runtime.services().emplace<eng::MediaEvents>().audio.connect(
            [this](const eng::AudioEvent& e) { sounds.push_back(e.object + ":" + e.clip); });
        scene = &test::liveEmptyScene(runtime, "Range");
    }
    /// A rocket template: a small ball flying without gravity.
    eng::Object* rocketTemplate(float damage) {
        eng::Object* t = scene->createTemplate("rocket");
        t->addComponent<eng::SphereCollider>(0.2f);
        // With no pull downwards, the launch velocity still reads (50, 0, 0) after a second of
        // flight.
        t->addComponent<eng::RigidBody>()->setUseGravity(false);
        t->addComponent<Projectile>()->damage = damage;
        return t;
    }
    CountingLauncher* launcher(float fireRate) {
        eng::Object* gun = scene->createObject("launcher");
        auto* l = gun->addComponent<CountingLauncher>();
        l->fireRate = fireRate;
        l->projectile = rocketTemplate(40);
        l->muzzleEffect = scene->createObject("flash");
        // Starts hidden, so finding it active after a shot proves that the shot turned it on.
        l->muzzleEffect->setActive(false);
        return l;
    }
    CountingReceiver* target(Vec3 at) {
        eng::Object* car = scene->createObject("traffic car");
        car->transform().setPosition(at);
        car->addComponent<eng::BoxCollider>(Vec3{2, 1.5f, 4});
        // Kinematic, so neither gravity nor an impact moves the car out of the line of fire.
        car->addComponent<eng::RigidBody>()->setIsKinematic(true);
        auto* r = car->addComponent<CountingReceiver>();
        r->hitSounds = {std::make_shared<eng::AudioClip>(eng::AudioClip{"hit1", 0.5f, ""}),
                        std::make_shared<eng::AudioClip>(eng::AudioClip{"hit2", 0.5f, ""})};
        return r;
    }
};

TEST_F(WeaponsTest, ALauncherAtTenShotsASecondAskedEveryFrameForASecondFiresTenTimesAndCallsItsHooks) {
    CountingLauncher* gun = launcher(10);
    // At 0 no reload interrupts the second: ten shots in sixty frames is one every six frames.
    gun->magazineSize = 0;
    // A quarter turn about y swings the barrel from +z to +x, hence the velocity expected below.
    gun->transform().setEulerAngles({0, 90, 0});
    gun->projectileSpeed = 50;
    int fired = 0;
    for (int frame = 0; frame < 60; ++frame) {
        fired += gun->shoot() ? 1 : 0;
        runtime.step();
    }
    EXPECT_EQ(fired, 10);
    EXPECT_EQ(gun->launched.size(), 10u) << "one projectile hook per projectile";
    EXPECT_EQ(gun->muzzleCalls, 10) << "one muzzle hook per shot";
    ASSERT_FALSE(gun->launched.empty());
    auto* body = gun->launched.front()->getComponent<eng::RigidBody>();
    EXPECT_TRUE(eng::approximately(body->velocity(), {50, 0, 0}, 1e-3f)) << "along the barrel";
    // The first rocket leaves before the first step and flies about 60 frames at 50 units a
    // second, so near 50 units; 40 leaves a margin.
    EXPECT_GT(gun->launched.front()->transform().position().x, 40) << "flown for most of a second";
}

TEST_F(WeaponsTest, TheMagazineEmptiesThenReloadsAndTheMuzzleFlashShowsBriefly) {
    // A gap of 0.01 s between shots is shorter than a frame, so the magazine alone limits the
    // firing.
    CountingLauncher* gun = launcher(100);
    gun->magazineSize = 3;
    gun->reloadTime = 1;
    gun->projectilesPerShot = 2;
    gun->muzzleEffectTime = 0.05f;
    EXPECT_TRUE(gun->shoot());
    EXPECT_TRUE(gun->muzzleEffect->activeSelf());
    // 0.05 s is three frames; the fourth takes the flash past its end.
    runtime.step(4);
    EXPECT_FALSE(gun->muzzleEffect->activeSelf());

    int fired = 1;
    for (int frame = 0; frame < 30; ++frame) {
        fired += gun->shoot() ? 1 : 0;
        runtime.step();
    }
    EXPECT_EQ(fired, 3) << "three rounds, then the magazine is empty";
    EXPECT_TRUE(gun->isReloading());
    EXPECT_EQ(gun->launched.size(), 6u) << "two projectiles a shot";
    // The third shot falls in the loop's second pass, with 29 steps still to come there; 31 more
    // make the 60 frames of the one second reload.
    runtime.step(31);
    EXPECT_FALSE(gun->isReloading());
    EXPECT_EQ(gun->ammo(), 3);
    EXPECT_TRUE(gun->shoot());
}

TEST_F(WeaponsTest, AHiddenLauncherDoesNotFire) {
    CountingLauncher* gun = launcher(10);
    gun->object().setActive(false);
    EXPECT_FALSE(gun->shoot());
    EXPECT_TRUE(gun->launched.empty());
}

TEST_F(WeaponsTest, AReceiverHitForFortyThreeTimesIsDestroyedOnceOnTheThirdHit) {
    CountingReceiver* car = target({0, 0, 0});
    EXPECT_EQ(car->hitPoints(), 100);
    const float expected[] = {60, 20, -20};
    for (float points : expected) {
        car->applyDamage(40);
        EXPECT_EQ(car->hitPoints(), points);
    }
    EXPECT_EQ(car->destroyedCalls, 1);
    car->applyDamage(40);
    EXPECT_EQ(car->hitPoints(), -20) << "below 0 it takes no more";
    EXPECT_EQ(car->destroyedCalls, 1);
    // No frame has been stepped since the first hit, and the refused fourth hit is silent, so just
    // the three hits are logged.
    EXPECT_EQ(sounds.size(), 3u) << "one hit sound per hit taken";
    for (const std::string& s : sounds) EXPECT_TRUE(s == "One shot audio:hit1" || s == "One shot audio:hit2") << s;

    car->object().setActive(true);
    EXPECT_EQ(car->hitPoints(), 100) << "shown again, whole again";
    for (int i = 0; i < 3; ++i) car->applyDamage(40);
    EXPECT_EQ(car->destroyedCalls, 2) << "and it can be destroyed and counted again";
}

TEST_F(WeaponsTest, AProjectileDamagesTheReceiverItHitsOnceAndIsGoneAfterItsLifetime) {
    CountingReceiver* car = target({0, 0, 20});
    CountingLauncher* gun = launcher(10);
    gun->muzzleEffect = nullptr;
    gun->projectileSpeed = 40;
    // Set on the template, so it must come before the shot that launches a copy.
    gun->projectile->getComponent<Projectile>()->lifetime = 2;
    ASSERT_TRUE(gun->shoot());
    auto* projectile = gun->launched.front()->getComponent<Projectile>();
    // 20 units at 40 a second take about 30 frames; the others would let a second hit show as
    // fewer than 100 - 40 = 60 points.
    runtime.step(60);
    EXPECT_TRUE(projectile->hasHit());
    EXPECT_EQ(car->hitPoints(), 60) << "one hit, one share of damage";
    EXPECT_EQ(gun->muzzleCalls, 0) << "no muzzle effect, no muzzle hook";
    EXPECT_NE(scene->find("rocket"), nullptr);
    // 60 + 61 = 121 frames, one past the two seconds. The template is named "rocket" too, so the
    // last check also relies on find passing templates over.
    runtime.step(61);
    EXPECT_EQ(scene->find("rocket"), nullptr) << "removed two seconds after launch";
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

TEST_F(WeaponsTest, ACopiedLauncherStartsWithAFullMagazineWhateverTheOriginalWasDoing) {
    CountingLauncher* gun = launcher(100);
    gun->magazineSize = 1;
    gun->reloadTime = 10;
    // One shot empties the magazine of 1 and starts the ten second reload, still running when the
    // copy is made because no frame is stepped.
    ASSERT_TRUE(gun->shoot());
    ASSERT_TRUE(gun->isReloading());
    eng::Object* copy = scene->instantiate(gun->object());
    auto* second = copy->getComponent<CountingLauncher>();
    EXPECT_FALSE(second->isReloading());
    EXPECT_EQ(second->ammo(), 1);
    EXPECT_TRUE(second->shoot());
}

}  // namespace
}  // namespace plat

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/media/media_events.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "game/player/rocket_colision_checker.h"
#include "game/player/traffic_car_damage_receiver.h"
#include "support/live_scene.h"
#include "support/static_ground.h"

namespace test {

/// A street with the "controls" hub and its car destruction: the explosion template "boom" and a
/// wreck template "wreck" of four parts in three levels (root, "door" and "bonnet", the door's
/// "handle"). Traffic cars, buildings and stand-in rockets are made by the test. The clock is stepped
/// by hand, 1/60 s a frame.
class CarDestructionWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        eng::resetStatics();
        soundsHeard = runtime.services().emplace<eng::MediaEvents>().audio.connect([this](const eng::AudioEvent& e) {
            if (e.kind != eng::AudioEventKind::Stop) sounds.push_back(e.clip);
        });
        scene = &liveEmptyScene(runtime, "Street");
        staticGround(*scene, 400);
        eng::Object* hub = scene->createObject("controls");
        hub->setTag("controls");
        destruction = hub->addComponent<RocketColisionChecker>();
        destruction->bulletCarExplosion = scene->createTemplate("boom");
        eng::Object* wreck = scene->createTemplate("wreck");
        eng::Object* door = scene->createTemplate("door", wreck);
        door->transform().setLocalPosition({1, 0.5f, 0});
        scene->createTemplate("handle", door)->transform().setLocalPosition({0.2f, 0, 0});
        scene->createTemplate("bonnet", wreck)->transform().setLocalPosition({0, 0.8f, 1.5f});
        destruction->dummyCar = wreck;
    }
    void TearDown() override { eng::resetStatics(); }

    static int hits() { return RoboTransformControler_Vorn17::carshitcount; }

    /// A traffic car as the traffic drives it (a kinematic box), with the game's damage receiver.
    eng::Object* trafficCar(eng::Vec3 at, float yaw = 0) {
        eng::Object* car = scene->createObject("traffic car");
        car->setTag("TrafficCar");
        car->transform().setPosition(at);
        car->transform().setEulerAngles({0, yaw, 0});
        car->addComponent<eng::BoxCollider>(eng::Vec3{2, 1.5f, 4})->setCenter({0, 0.75f, 0});
        car->addComponent<eng::RigidBody>()->setIsKinematic(true);
        car->addComponent<game::TrafficCarDamageReceiver>()->hitSounds = {hitSound("hit_a"), hitSound("hit_b")};
        return car;
    }
    /// A stand-in for the firing side's rocket: a ball flying straight without gravity, armed from
    /// the hub's checker the way the rocket template is.
    eng::Object* rocket(eng::Vec3 from, eng::Vec3 velocity) {
        eng::Object* r = scene->createObject("rocket");
        r->transform().setPosition(from);
        r->addComponent<eng::SphereCollider>(0.25f);
        auto* body = r->addComponent<eng::RigidBody>();
        body->setUseGravity(false);
        body->setVelocity(velocity);
        game::armRocket(*r, *destruction);
        return r;
    }
    /// Steps until `seconds` of game time have passed.
    void run(float seconds) {
        for (float t = 0; t < seconds - kFrame / 2; t += kFrame) runtime.step();
    }
    /// The live objects named `name`, active or not.
    std::vector<eng::Object*> objectsNamed(const std::string& name) const {
        std::vector<eng::Object*> found;
        scene->forEachObject([&](eng::Object& o) {
            if (o.name() == name) found.push_back(&o);
        });
        return found;
    }
    std::size_t wreckParts() const {
        std::size_t n = 0;
        for (const char* part : {"wreck", "door", "handle", "bonnet"}) n += objectsNamed(part).size();
        return n;
    }

    std::vector<std::string> sounds;  // before the runtime: its teardown still reports
    eng::Connection soundsHeard;
    eng::Runtime runtime;
    eng::Scene* scene = nullptr;
    RocketColisionChecker* destruction = nullptr;

private:
    static std::shared_ptr<const eng::AudioClip> hitSound(std::string name) {
        return std::make_shared<eng::AudioClip>(eng::AudioClip{std::move(name), 0.3f, ""});
    }
};

}  // namespace test

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "support/live_scene.h"
#include "support/static_ground.h"

namespace eng::testing {

/// Writes "collision:<other>" and "trigger:<other>" for every contact callback of its object.
class ContactRecorder : public Component {
public:
    explicit ContactRecorder(std::vector<std::string>& journal) : journal(&journal) {}
    std::vector<std::string>* journal;
    std::vector<Collision> collisions;

protected:
    void onCollisionEnter(const Collision& c) override {
        journal->push_back(object().name() + " collision:" + c.object->name());
        collisions.push_back(c);
    }
    void onTriggerEnter(Collider& other) override {
        journal->push_back(object().name() + " trigger:" + other.object().name());
    }
};

/// A running scene with nothing in it, and helpers that build the usual bodies.
struct PhysicsFixture : ::testing::Test {
    Runtime runtime;
    Scene* scene = nullptr;
    std::vector<std::string> journal;

    void SetUp() override {
        scene = &liveEmptyScene(runtime, "Physics");
    }

    /// Seconds of game time, as frames of the fixed headless step.
    void run(float seconds) { runtime.step(static_cast<int>(seconds * 60 + 0.5f)); }

    Object* ground(float size = 100) { return staticGround(*scene, size); }
    Object* ball(const std::string& name, Vec3 at, float radius = 0.5f) {
        Object* b = scene->createObject(name);
        b->transform().setPosition(at);
        b->addComponent<SphereCollider>(radius);
        b->addComponent<RigidBody>();
        return b;
    }
    Object* box(const std::string& name, Vec3 at, Vec3 size, bool kinematic) {
        Object* b = scene->createObject(name);
        b->transform().setPosition(at);
        b->addComponent<BoxCollider>(size);
        b->addComponent<RigidBody>()->setIsKinematic(kinematic);
        return b;
    }
    ContactRecorder* record(Object* o) { return o->addComponent<ContactRecorder>(journal); }
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

}  // namespace eng::testing

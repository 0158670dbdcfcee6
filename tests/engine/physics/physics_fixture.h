/*
 * Gives the physics tests a live, empty scene, builders for ground, balls and boxes, and a
 * recorder that turns contact callbacks into text. Recorders made through record() write to one
 * journal, so its lines show the order of callbacks across objects. run() turns seconds into whole
 * frames at 60 a second, rounding to the nearest: 0.2 s gives 12.
 */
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

namespace test {

/// Writes "collision:<other>" and "trigger:<other>" for every contact callback of its object.
class ContactRecorder : public eng::Component {
public:
    explicit ContactRecorder(std::vector<std::string>& journal) : journal(&journal) {}
    // Borrowed, so it has to stay in place for as long as callbacks can arrive.
    std::vector<std::string>* journal;
    std::vector<eng::Collision> collisions;

protected:
    void onCollisionEnter(const eng::Collision& c) override {
        journal->push_back(object().name() + " collision:" + c.object->name());
        // Stored as a copy, so a test can look at the contact after the callback has returned.
        collisions.push_back(c);
    }
    void onTriggerEnter(eng::Collider& other) override {
        journal->push_back(object().name() + " trigger:" + other.object().name());
    }
};

/// A running scene with nothing in it, and helpers that build the usual bodies.
struct PhysicsFixture : ::testing::Test {
    eng::Runtime runtime;
    eng::Scene* scene = nullptr;
    std::vector<std::string> journal;

    // A derived fixture with its own SetUp calls this first; until then scene is null.
    void SetUp() override { scene = &liveEmptyScene(runtime, "Physics"); }

    /// Seconds of game time, as frames of the fixed headless step.
    void run(float seconds) { runtime.step(static_cast<int>(seconds * 60 + 0.5f)); }

    eng::Object* ground(float size = 100) { return staticGround(*scene, size); }
    eng::Object* ball(const std::string& name, eng::Vec3 at, float radius = 0.5f) {
        eng::Object* b = scene->createObject(name);
        b->transform().setPosition(at);
        b->addComponent<eng::SphereCollider>(radius);
        b->addComponent<eng::RigidBody>();
        return b;
    }
    eng::Object* box(const std::string& name, eng::Vec3 at, eng::Vec3 size, bool kinematic) {
        eng::Object* b = scene->createObject(name);
        b->transform().setPosition(at);
        b->addComponent<eng::BoxCollider>(size);
        b->addComponent<eng::RigidBody>()->setIsKinematic(kinematic);
        return b;
    }
    ContactRecorder* record(eng::Object* o) { return o->addComponent<ContactRecorder>(journal); }
    // Leaves the journal empty, so the next take() returns just what came later.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

}  // namespace test

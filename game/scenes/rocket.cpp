#include "game/scenes/rocket.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/models/models.h"

namespace game {

void RocketLifetime::awake() { scene().destroy(&object(), lifetime); }

eng::Object* buildRocketTemplate(eng::Scene& scene) {
    eng::Object* rocket = scene.createTemplate("rocket");
    // Twice life size, so it reads from the follow camera 27 m behind the robot.
    eng::Object* look = scene.createObject("model", rocket);
    look->transform().setLocalScale({2, 2, 2});
    buildModel(scene, *look, ModelKind::Rocket, {0.9f, 0.9f, 0.86f, 1});
    auto* body = rocket->addComponent<eng::RigidBody>();
    body->setMass(5);
    body->setUseGravity(false);
    body->setConstraints(eng::Freeze::Rotation);
    // As long as the rocket goes in one physics step at its speed, so it cannot pass through a car
    // between two steps.
    rocket->addComponent<eng::BoxCollider>(eng::Vec3{0.8f, 0.8f, 1.7f});
    rocket->addComponent<RocketLifetime>();
    return rocket;
}

}  // namespace game

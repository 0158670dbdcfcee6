#include "platform/vehicle/arcade_vehicle.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace plat {

ArcadeVehicle::ArcadeVehicle(const ArcadeVehicle& other)
    : Component(other),
      controls(other.controls),
      canControl(other.canControl),
      tuning(other.tuning),
      groundProbe(other.groundProbe),
      uprightRate(other.uprightRate) {}

float ArcadeVehicle::speed() const {
    const auto* body = getComponent<eng::RigidBody>();
    return body ? eng::dot(body->velocity(), transform().forward()) : 0.0f;
}

void ArcadeVehicle::awake() {
    for (eng::Collider* collider : object().getComponents<eng::Collider>()) collider->setFriction(0);
}

void ArcadeVehicle::onEnable() {
    stepConnection_ = eng::PhysicsWorld::of(runtime()).beforeStep.connect([this](float dt) { drive(dt); });
}

void ArcadeVehicle::onDisable() {
    stepConnection_.disconnect();
    grounded_ = false;
}

void ArcadeVehicle::drive(float dt) {
    auto* body = getComponent<eng::RigidBody>();
    if (!body || body->isKinematic()) return;
    const eng::Transform& t = transform();
    grounded_ =
        eng::PhysicsWorld::of(runtime()).raycast(t.position(), eng::Vec3::down(), groundProbe, &object()).has_value();

    eng::Vec3 velocity = body->velocity();
    float yawRate = 0;
    if (grounded_) {
        const DriveStep step =
            arcadeDrive(tuning, canControl ? controls : VehicleControls{}, velocity, t.forward(), dt);
        velocity = step.velocity;
        yawRate = step.yawRate;
    }
    // Turning the body's up towards the world's: the axis of that turn, scaled by how far it is off.
    const eng::Vec3 righting = eng::cross(t.up(), eng::Vec3::up()) * uprightRate;
    body->setVelocity(velocity);
    body->setAngularVelocity(righting + eng::Vec3{0, yawRate * eng::kDeg2Rad, 0});
    afterDrive(dt);
}

}  // namespace plat

#include "engine/physics/rigid_body.h"

#include <cmath>
#include <sstream>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace eng {

void RigidBody::setMass(float kilograms) {
    if (!(kilograms > 0) || !std::isfinite(kilograms)) {
        std::ostringstream line;
        line << "RigidBody on '" << object().name() << "': mass must be above 0, not " << kilograms;
        runtime().log().error(line.str());
        return;
    }
    if (kilograms == mass_) return;
    mass_ = kilograms;
    rebuildBody();
}

void RigidBody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    rebuildBody();
}

void RigidBody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // Physics stops moving it: whatever speed it had would be stale by the time it turns dynamic again.
    if (kinematic) velocity_ = angularVelocity_ = Vec3::zero();
    rebuildBody();
}

void RigidBody::setDrag(float drag) {
    drag_ = drag;
    rebuildBody();
}

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    rebuildBody();
}

void RigidBody::setConstraints(Freeze constraints) {
    constraints_ = constraints;
    rebuildBody();
}

void RigidBody::setVelocity(Vec3 unitsPerSecond) {
    velocity_ = unitsPerSecond;
    velocitySet_ = true;
}

void RigidBody::setAngularVelocity(Vec3 radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    velocitySet_ = true;
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
        case ForceMode::Impulse: setVelocity(velocity_ + force / mass_); break;
        case ForceMode::VelocityChange: setVelocity(velocity_ + force); break;
    }
}

void RigidBody::rebuildBody() {
    // Velocity survives the rebuild: it is pushed into the new Bullet body from here.
    rebuild_ = true;
    velocitySet_ = true;
    // A standing kinematic body is not synced unless told: this may turn it dynamic.
    if (PhysicsWorld* world = runtime().services().find<PhysicsWorld>()) world->bodyChanged(*this);
}

void RigidBody::onEnable() { PhysicsWorld::of(runtime()).add(*this); }

void RigidBody::onDisable() {
    if (PhysicsWorld* world = runtime().services().find<PhysicsWorld>()) world->remove(*this);
}

}  // namespace eng

#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <sstream>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace eng {

namespace {

// Shapes thinner than this (world units) are widened to it: Bullet needs some volume to collide.
constexpr float kMinExtent = 0.01f;
// Bullet's usual collision margin, reduced for small shapes so the margin never exceeds the shape.
constexpr float kDefaultMargin = 0.04f;

float largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }

/// Says whether `value` may be used; logs the refusal when it may not (`rule` says what it must be).
bool accept(const Collider& c, const char* what, float value, bool ok, const char* rule) {
    if (ok) return true;
    std::ostringstream line;
    line << c.typeName() << " on '" << c.object().name() << "': " << what << " must be " << rule << ", not " << value;
    c.runtime().log().error(line.str());
    return false;
}

bool acceptSize(const Collider& c, const char* what, float value) {
    return accept(c, what, value, value > 0, "above 0");
}

}  // namespace

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    // A trigger lives apart from the solid body: take the collider out and put it back in its new role.
    const bool inWorld = isActiveAndEnabled();
    if (inWorld) PhysicsWorld::of(runtime()).remove(*this);
    isTrigger_ = trigger;
    if (inWorld) PhysicsWorld::of(runtime()).add(*this);
}

void Collider::setCenter(Vec3 local) {
    center_ = local;
    shapeChanged();
}

void Collider::setFriction(float friction) {
    if (!accept(*this, "friction", friction, friction >= 0, "0 or more")) return;
    friction_ = friction;
    shapeChanged();
}

void Collider::shapeChanged() {
    shapeChanged_ = true;
    if (PhysicsWorld* world = runtime().services().find<PhysicsWorld>()) world->shapeChanged(*this);
}

RigidBody* Collider::attachedRigidBody() const { return object().getComponent<RigidBody>(); }

void Collider::onEnable() { PhysicsWorld::of(runtime()).add(*this); }

void Collider::onDisable() {
    if (PhysicsWorld* world = runtime().services().find<PhysicsWorld>()) world->remove(*this);
}

void BoxCollider::setSize(Vec3 size) {
    if (!acceptSize(*this, "size.x", size.x) || !acceptSize(*this, "size.y", size.y) ||
        !acceptSize(*this, "size.z", size.z))
        return;
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) const {
    const Vec3 s = eng::scale(size_, scale);
    const btVector3 half(std::max(s.x, kMinExtent) / 2, std::max(s.y, kMinExtent) / 2, std::max(s.z, kMinExtent) / 2);
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(std::min({kDefaultMargin, half.x() / 2, half.y() / 2, half.z() / 2}));
    return box;
}

void SphereCollider::setRadius(float radius) {
    if (!acceptSize(*this, "radius", radius)) return;
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) const {
    return std::make_unique<btSphereShape>(std::max(radius_ * largest(scale), kMinExtent));
}

void CapsuleCollider::setRadius(float radius) {
    if (!acceptSize(*this, "radius", radius)) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (!acceptSize(*this, "height", height)) return;
    height_ = height;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) const {
    const float radius = std::max(radius_ * std::max(scale.x, scale.z), kMinExtent);
    // Bullet measures only the straight part between the two caps.
    const float straight = std::max(height_ * scale.y - 2 * radius, 0.0f);
    return std::make_unique<btCapsuleShape>(radius, straight);
}

}  // namespace eng

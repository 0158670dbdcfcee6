#include "engine/physics/physics_body.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_filter.h"
#include "engine/physics/rigid_body.h"

namespace eng {

namespace {

// A rigid body without colliders still needs an inertia: that of a ball half a unit across, per kilogram.
constexpr float kBareInertiaPerKilogram = 0.1f;
// Continuous collision starts when a body moves more than this share of its smallest size in one step,
// so a rocket cannot pass through a car between two steps.
constexpr float kCcdMotionShare = 0.5f;
constexpr float kCcdSphereShare = 0.4f;

btVector3 axisFactor(Freeze set, Freeze x, Freeze y, Freeze z) {
    return {has(set, x) ? 0.0f : 1.0f, has(set, y) ? 0.0f : 1.0f, has(set, z) ? 0.0f : 1.0f};
}

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

// Kinematic bodies hand Bullet their next placement through a motion state: Bullet reads it at the start
// of every step and derives the body's velocity from the move, which is what pushes dynamic bodies aside.
struct PhysicsBody::KinematicMotion : btMotionState {
    btTransform placement = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = placement; }
    void setWorldTransform(const btTransform&) override {}
};

PhysicsBody::PhysicsBody(Object& object, Collider* trigger, std::uint64_t id)
    : object_(&object), trigger_(trigger), id_(id) {}

PhysicsBody::~PhysicsBody() = default;

PhysicsBody::Motion PhysicsBody::motion() const {
    if (!rigidBody_) return Motion::Static;
    // A trigger rides along with its object's body whatever moves that body.
    if (trigger_ || rigidBody_->isKinematic()) return Motion::Kinematic;
    return Motion::Dynamic;
}

Collider* PhysicsBody::colliderAt(int index) const {
    if (trigger_) return trigger_;
    if (colliders_.empty()) return nullptr;
    if (compound_ && index >= 0 && index < static_cast<int>(colliders_.size()))
        return colliders_[static_cast<std::size_t>(index)];
    return colliders_.front();
}

Vec3 PhysicsBody::velocityAtContact() const {
    if (motion() == Motion::Dynamic) return stepStartVelocity_;
    return bulletBody_ ? bullet::toVec3(bulletBody_->getLinearVelocity()) : Vec3::zero();
}

void PhysicsBody::setRigidBody(RigidBody* body) {
    rigidBody_ = body;
    dirty_ = true;
}

void PhysicsBody::addCollider(Collider& collider) {
    colliders_.push_back(&collider);
    dirty_ = true;
}

void PhysicsBody::removeCollider(Collider& collider) {
    std::erase(colliders_, &collider);
    dirty_ = true;
}

void PhysicsBody::removeFrom(btDynamicsWorld& world) {
    if (!inWorld_) return;
    if (bulletBody_)
        world.removeRigidBody(bulletBody_);
    else
        world.removeCollisionObject(bullet_.get());
    inWorld_ = false;
}

bool PhysicsBody::syncIn(btDynamicsWorld& world) {
    const bool moved = movedSinceSync();
    bool rebuildNeeded = dirty_ || (moved && object_->transform().lossyScale() != syncedScale_);
    if (rigidBody_ && rigidBody_->rebuild_ && !trigger_) rebuildNeeded = true;
    if (trigger_ && trigger_->shapeChanged_) rebuildNeeded = true;
    for (const Collider* c : colliders_) rebuildNeeded = rebuildNeeded || c->shapeChanged_;
    if (rebuildNeeded) rebuild(world);

    switch (motion()) {
        case Motion::Kinematic: {
            // A rebuild has placed it already.
            if (moved && !rebuildNeeded) {
                const Transform& t = object_->transform();
                syncedMark_ = t.changeMark();
                const btTransform placement = bullet::toBt(t.position(), t.rotation());
                if (kinematicMotion_)
                    kinematicMotion_->placement = placement;
                else
                    bullet_->setWorldTransform(placement);  // a trigger: no dynamics, just where it is
            }
            if (rigidBody_ && !trigger_) {
                rigidBody_->pendingForce_ = Vec3::zero();
                rigidBody_->velocitySet_ = false;
            }
            break;
        }
        case Motion::Static:
            if (placementChanged()) {
                place();
                world.updateSingleAabb(bullet_.get());
            }
            break;
        case Motion::Dynamic: {
            if (placementChanged()) {
                place();
                bulletBody_->activate(true);
            }
            RigidBody& body = *rigidBody_;
            if (body.velocitySet_) {
                // Bullet applies the frozen axes to pushes only; a velocity set outright must respect them too.
                bulletBody_->setLinearVelocity(bullet::toBt(body.velocity_) * bulletBody_->getLinearFactor());
                bulletBody_->setAngularVelocity(bullet::toBt(body.angularVelocity_) * bulletBody_->getAngularFactor());
                bulletBody_->activate(true);
                body.velocitySet_ = false;
            }
            if (body.pendingForce_ != Vec3::zero()) {
                bulletBody_->applyCentralForce(bullet::toBt(body.pendingForce_));
                bulletBody_->activate(true);
                body.pendingForce_ = Vec3::zero();
            }
            stepStartVelocity_ = bullet::toVec3(bulletBody_->getLinearVelocity());
            break;
        }
    }
    return moved || rebuildNeeded;
}

void PhysicsBody::syncOut() {
    if (motion() != Motion::Dynamic) return;
    const btTransform& placement = bulletBody_->getWorldTransform();
    Transform& t = object_->transform();
    t.setPosition(bullet::toVec3(placement.getOrigin()));
    t.setRotation(bullet::toQuat(placement.getRotation()));
    // What the transform reads back, so that only a change by game code counts as a move.
    syncedPosition_ = t.position();
    syncedRotation_ = t.rotation();
    syncedMark_ = t.changeMark();
    rigidBody_->velocity_ = bullet::toVec3(bulletBody_->getLinearVelocity());
    rigidBody_->angularVelocity_ = bullet::toVec3(bulletBody_->getAngularVelocity());
}

bool PhysicsBody::movedSinceSync() const { return object_->transform().changeMark() != syncedMark_; }

bool PhysicsBody::placementChanged() {
    if (!movedSinceSync()) return false;
    const Transform& t = object_->transform();
    syncedMark_ = t.changeMark();
    const Quat r = t.rotation();
    const Quat& s = syncedRotation_;
    return t.position() != syncedPosition_ || r.x != s.x || r.y != s.y || r.z != s.z || r.w != s.w;
}

void PhysicsBody::place() {
    const Transform& t = object_->transform();
    syncedPosition_ = t.position();
    syncedRotation_ = t.rotation();
    syncedMark_ = t.changeMark();
    const btTransform placement = bullet::toBt(syncedPosition_, syncedRotation_);
    if (kinematicMotion_) kinematicMotion_->placement = placement;
    bullet_->setWorldTransform(placement);
    bullet_->setInterpolationWorldTransform(placement);
}

void PhysicsBody::rebuild(btDynamicsWorld& world) {
    removeFrom(world);
    bullet_.reset();
    bulletBody_ = nullptr;
    kinematicMotion_.reset();
    shapes_.clear();
    dirty_ = false;
    if (rigidBody_ && !trigger_) rigidBody_->rebuild_ = false;
    if (trigger_) trigger_->shapeChanged_ = false;
    for (Collider* c : colliders_) c->shapeChanged_ = false;
    syncedScale_ = object_->transform().lossyScale();

    std::unique_ptr<btCollisionShape> shape = buildShape();
    rootShape_ = shape.get();
    shapes_.push_back(std::move(shape));

    const Motion kind = motion();
    int group = collision_group::kStatic;
    if (trigger_) {
        bullet_ = std::make_unique<btCollisionObject>();
        const bool moving = rigidBody_ != nullptr;
        bullet_->setCollisionFlags(
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        // A standing trigger sleeps: only moving bodies wake a pair with it.
        bullet_->setActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        group = moving ? collision_group::kMovingTrigger : collision_group::kStaticTrigger;
    } else if (kind == Motion::Static) {
        bullet_ = std::make_unique<btCollisionObject>();
        bullet_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        bullet_->setActivationState(ISLAND_SLEEPING);
    } else {
        buildRigidBody(*rootShape_, kind);
        group = kind == Motion::Kinematic ? collision_group::kKinematic : collision_group::kDynamic;
    }
    bullet_->setCollisionShape(rootShape_);
    bullet_->setUserPointer(this);
    const Collider* surface = trigger_ ? trigger_ : colliders_.empty() ? nullptr : colliders_.front();
    if (surface) bullet_->setFriction(surface->friction());
    place();

    const int mask = collision_group::maskFor(group);
    if (bulletBody_) {
        // Hands the world's gravity to every dynamic body not flagged to ignore it.
        world.addRigidBody(bulletBody_, group, mask);
    } else {
        world.addCollisionObject(bullet_.get(), group, mask);
    }
    inWorld_ = true;
}

std::unique_ptr<btCollisionShape> PhysicsBody::buildShape() {
    std::vector<Collider*> parts = trigger_ ? std::vector<Collider*>{trigger_} : colliders_;
    compound_ = false;
    if (parts.empty()) return std::make_unique<btEmptyShape>();
    const Vec3 scale = absolute(syncedScale_);
    if (parts.size() == 1 && parts.front()->center() == Vec3::zero()) return parts.front()->makeShape(scale);

    // Several shapes, or one off the object's origin: a compound whose child i is collider i, which is
    // how a contact's shape index leads back to the collider.
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
    for (Collider* c : parts) {
        std::unique_ptr<btCollisionShape> child = c->makeShape(scale);
        btTransform offset = btTransform::getIdentity();
        offset.setOrigin(bullet::toBt(eng::scale(c->center(), scale)));
        compound->addChildShape(offset, child.get());
        shapes_.push_back(std::move(child));
    }
    compound_ = true;
    return compound;
}

void PhysicsBody::buildRigidBody(btCollisionShape& shape, Motion kind) {
    const RigidBody& body = *rigidBody_;
    const bool dynamic = kind == Motion::Dynamic;
    const float mass = dynamic ? body.mass() : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        if (colliders_.empty())
            inertia = btVector3(1, 1, 1) * (mass * kBareInertiaPerKilogram);
        else
            shape.calculateLocalInertia(mass, inertia);
    } else {
        kinematicMotion_ = std::make_unique<KinematicMotion>();
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, kinematicMotion_.get(), &shape, inertia);
    // Our drag is a decay rate per second (speed falls as e^(-drag t)); Bullet's damping is the share
    // of speed lost per second.
    info.m_linearDamping = 1.0f - std::exp(-std::max(body.drag(), 0.0f));
    info.m_angularDamping = 1.0f - std::exp(-std::max(body.angularDrag(), 0.0f));
    auto rigid = std::make_unique<btRigidBody>(info);

    if (!dynamic) {
        rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setActivationState(DISABLE_DEACTIVATION);
    } else {
        if (!body.useGravity()) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setLinearFactor(axisFactor(body.constraints(), Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ));
        rigid->setAngularFactor(
            axisFactor(body.constraints(), Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ));
        rigidBody_->velocitySet_ = true;  // pushed by the sync that follows, through the frozen axes
        if (!colliders_.empty()) {
            btVector3 low, high;
            shape.getAabb(btTransform::getIdentity(), low, high);
            const btVector3 size = high - low;
            const float smallest = std::min({size.x(), size.y(), size.z()});
            rigid->setCcdMotionThreshold(smallest * kCcdMotionShare);
            rigid->setCcdSweptSphereRadius(smallest * kCcdSphereShare);
        }
    }
    bulletBody_ = rigid.get();
    bullet_ = std::move(rigid);
}

}  // namespace eng

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

class btCollisionObject;
class btCollisionShape;
class btDynamicsWorld;
class btRigidBody;

namespace eng {

class Collider;
class Object;
class RigidBody;

/// The Bullet side of one object: either its solid colliders with its rigid body (if any), or one of
/// its trigger colliders, which is kept apart because a trigger pushes nothing. Made and owned by the
/// physics world; rebuilt from the components whenever they change shape or kind, so the components
/// stay the one source of truth and the rebuild is the only place Bullet objects are made.
class PhysicsBody {
public:
    enum class Motion { Static, Kinematic, Dynamic };

    /// A solid record (`trigger` null) or the record of one trigger collider. `id` stays the same across
    /// rebuilds, so contacts in progress are not reported again.
    PhysicsBody(Object& object, Collider* trigger, std::uint64_t id);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Object& object() const { return *object_; }
    std::uint64_t id() const { return id_; }
    /// Where the world keeps the record in its list of records.
    std::size_t slot() const { return slot_; }
    void setSlot(std::size_t slot) { slot_ = slot; }
    /// Whether the world has the record on its list for the next step.
    bool touched() const { return touched_; }
    void setTouched(bool touched) { touched_ = touched; }
    bool isTrigger() const { return trigger_ != nullptr; }
    /// The trigger collider, for a trigger record.
    Collider* trigger() const { return trigger_; }
    /// The object's rigid body, for a solid record (a trigger record only notes whether there is one).
    RigidBody* rigidBody() const { return rigidBody_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }
    Motion motion() const;
    /// The collider behind child shape `index` of a contact (Bullet's shape index; -1 or out of range
    /// for a single shape gives the first collider). Null for a rigid body without colliders.
    Collider* colliderAt(int index) const;
    /// World velocity going into the last step (a dynamic body's, before contacts changed it), or the
    /// velocity of a kinematic body's move in it; zero for static colliders.
    Vec3 velocityAtContact() const;

    void setRigidBody(RigidBody* body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    /// Nothing left to simulate: the world drops the record.
    bool empty() const { return !rigidBody_ && colliders_.empty() && !trigger_; }
    /// The components changed kind or shape: rebuild before the next step.
    void markDirty() { dirty_ = true; }

    /// Before a step: rebuilds when needed, then brings Bullet up to date with what game code did
    /// since the last step (placement, velocity, forces). The object's placement is read only when its
    /// transform's change mark moved since the last sync; returns whether it was read.
    bool syncIn(btDynamicsWorld& world);
    /// After a step: a dynamic body writes its placement and velocity back to the object.
    void syncOut();
    /// Takes the Bullet object out of `world` (the record is about to go).
    void removeFrom(btDynamicsWorld& world);

private:
    void rebuild(btDynamicsWorld& world);
    std::unique_ptr<btCollisionShape> buildShape();
    void buildRigidBody(btCollisionShape& shape, Motion motion);
    void place();
    bool movedSinceSync() const;
    /// Game code moved the object since the last sync (reads the transform only if it may have).
    bool placementChanged();

    Object* object_;
    Collider* trigger_;
    std::uint64_t id_;
    std::size_t slot_ = 0;
    bool touched_ = false;
    RigidBody* rigidBody_ = nullptr;
    std::vector<Collider*> colliders_;  // solid ones, in the order they were enabled

    struct KinematicMotion;  // where a kinematic body is asked to be, read by Bullet each step
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;  // the colliders' shapes; the compound last
    std::unique_ptr<KinematicMotion> kinematicMotion_;
    std::unique_ptr<btCollisionObject> bullet_;
    btRigidBody* bulletBody_ = nullptr;  // bullet_ as a rigid body, when it is one
    btCollisionShape* rootShape_ = nullptr;
    bool compound_ = false;
    bool inWorld_ = false;
    bool dirty_ = true;
    Vec3 syncedPosition_;
    Quat syncedRotation_;
    Vec3 syncedScale_;
    std::uint64_t syncedMark_ = 0;  // the transform's change mark when last read
    Vec3 stepStartVelocity_;
};

}  // namespace eng

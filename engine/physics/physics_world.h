#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/signal.h"
#include "engine/core/transform.h"
#include "engine/math/vec3.h"
#include "engine/physics/collision_filter.h"
#include "engine/physics/physics_events.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace eng {

class Collider;
class Object;
class PhysicsBody;
class RigidBody;
class Runtime;

/// Where a ray met a collider.
struct RaycastHit {
    Object* object = nullptr;
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

/// The physics of one run: Bullet's world, one record per simulated object, and the fixed step.
///
/// It is one of the run's services (`Runtime::services()`), made the first time a rigid body or collider
/// is enabled, and it outlives the scenes, so objects that survive a scene change keep their bodies.
/// Each fixed step of the runtime (0.02 s of game time; none while the time scale is 0) runs, in order:
/// `beforeStep` (controllers that drive bodies), game-code changes handed to Bullet, the simulation,
/// dynamic bodies written back to their transforms, then the contact callbacks of that step.
///
/// A step brings to Bullet only the records that can have changed: every dynamic body, and the static
/// and kinematic ones that were made, changed shape or settings or were moved by game code since the
/// last step (their transforms tell the world). The standing city and parked cars cost nothing per step;
/// Bullet itself still derives a standing kinematic body's (zero) speed from its unchanged placement.
class PhysicsWorld : private TransformWatcher {
public:
    /// Gravity the world starts with, world units per second squared.
    static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The run's world, made on first use.
    static PhysicsWorld& of(Runtime& runtime);

    Vec3 gravity() const { return gravity_; }
    /// Applies to every body that uses gravity, from the next step.
    void setGravity(Vec3 unitsPerSecondSquared);

    /// The nearest solid collider along a ray from `origin` towards `direction` within `maxDistance`
    /// units, skipping triggers and the colliders of `ignore`. Sees bodies where the last step left them.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      const Object* ignore = nullptr) const;

    /// Each fixed step, before the simulation, with the step length in seconds: vehicle controllers set
    /// their bodies' velocities here.
    Signal<float> beforeStep;

    /// One fixed step of `seconds`; the runtime calls it, benchmarks may call it directly.
    void step(float seconds);
    /// Records being simulated (solid objects and trigger colliders).
    std::size_t bodyCount() const { return bodies_.size() - vacantSlots_; }
    /// The object of each record, in the order a step brings them to Bullet: the order they were made,
    /// whatever was removed in between.
    std::vector<const Object*> stepOrder() const;
    /// Bodies whose transform was read into Bullet before a step, summed over the steps so far: only
    /// those that moved (or were rebuilt) since their last sync are.
    std::uint64_t transformReads() const { return transformReads_; }
    /// Records brought up to date before a step, summed over the steps so far: dynamic bodies every step,
    /// the rest only when something changed them.
    std::uint64_t bodySyncs() const { return bodySyncs_; }

private:
    friend class Collider;
    friend class RigidBody;

    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    /// A collider changed shape: its record is rebuilt at the next step.
    void shapeChanged(Collider& collider);

    PhysicsBody& solidRecord(Object& object);
    void keep(std::unique_ptr<PhysicsBody> record);
    void dropIfEmpty(PhysicsBody& record);
    /// Takes the record out of Bullet and frees it, leaving its slot vacant until `closeVacantSlots`.
    void discard(PhysicsBody& record);
    /// Closes the slots of discarded records, keeping the order of the rest (and of the lists of slots).
    void closeVacantSlots();
    /// Puts the record on the list for the next step.
    void touch(PhysicsBody& record);
    /// Touches the object's solid record and its triggers' records.
    void touchRecordsOf(const Object& object);
    void transformMoved(Transform& transform) override;
    /// A rigid body changed kind or settings: its records are synced (and rebuilt) at the next step.
    void bodyChanged(RigidBody& body);
    /// Dynamic bodies (and the triggers riding on them) move in every step; the rest only when game code moves them.
    static bool steppedEveryStep(const PhysicsBody& record);
    /// Static and kinematic records are not stepped: their object's transform tells the world when it moves.
    void watch(PhysicsBody& record);
    /// Trigger records of `object` learn whether it has a rigid body (that decides what they meet).
    void retagTriggers(Object& object, RigidBody* body);

    Runtime& runtime_;
    Vec3 gravity_ = kDefaultGravity;
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    CollisionFilter filter_;  // outlives the world that points at it
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    PhysicsEvents events_;

    // In the order they were made, which is the order Bullet is handed them in. A record leaves its slot
    // null when it goes, so removing many at once is not quadratic; the gaps are closed at the next step.
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::size_t vacantSlots_ = 0;
    std::vector<std::size_t> touched_;  // slots of records changed since the last step, in no order
    std::vector<std::size_t> moving_;   // slots of dynamic records, ascending: stepped every step
    std::vector<std::size_t> syncing_;  // the step's union of the two
    std::unordered_map<const Object*, PhysicsBody*> solids_;
    std::unordered_map<const Collider*, PhysicsBody*> triggers_;
    std::unordered_multimap<const Object*, PhysicsBody*> triggersOf_;  // by the object they are on
    std::uint64_t lastBodyId_ = 0;
    std::uint64_t transformReads_ = 0;
    std::uint64_t bodySyncs_ = 0;
    Connection stepConnection_;
};

}  // namespace eng

/*
 * Keeps a Bullet world in step with the scene's rigid bodies and colliders. Adding, removing or
 * changing a component updates its record and queues the record's slot; a watched transform that
 * moves queues its records too. step() merges that queue with the records that need every step,
 * syncs them into Bullet, simulates, writes results back and then delivers contacts. bodies_ owns
 * the records in creation order while the maps hold plain pointers to them, so a map entry has to
 * go before its record is destroyed.
 */
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigid_body.h"

namespace eng {

namespace {

/// The closest solid hit along a ray, skipping triggers and one object.
struct ClosestSolidHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestSolidHit(const btVector3& from, const btVector3& to, const Object* ignore)
        : ClosestRayResultCallback(from, to), ignore(ignore) {
        m_collisionFilterGroup = collision_group::kDynamic;  // a ray is seen by everything a ball would hit
        m_collisionFilterMask = collision_group::kAll;
    }
    // Filtering here, before the shape is tested, lets the ray pass through a trigger or the
    // ignored object to a solid behind it. Objects without a record are refused too, which is why
    // raycast() can use the hit's user pointer without a null check.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* record = static_cast<const PhysicsBody*>(
            static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        return record && !record->isTrigger() && &record->object() != ignore;
    }
    // Bullet reports a hit here when it is no farther than the closest so far, so overwriting
    // shapeIndex keeps it paired with the hit the base class stores.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound the "triangle index" is the child shape, i.e. the collider.
        shapeIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const Object* ignore;
    int shapeIndex = -1;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(bullet::toBt(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    // The static city is not re-boxed every step: bodies moved by game code are re-boxed when they move.
    world_->setForceUpdateAllAabbs(false);
    stepConnection_ = runtime_.fixedStep.connect([this](float seconds) { step(seconds); });
}

// Reads each record's object, so those objects must still be alive. Clearing the watchers keeps
// their transforms from calling a destroyed world.
PhysicsWorld::~PhysicsWorld() {
    stepConnection_.disconnect();
    for (auto& body : bodies_) {
        if (!body) continue;
        body->removeFrom(*world_);
        body->object().transform().setWatcher(nullptr);
    }
}

PhysicsWorld& PhysicsWorld::of(Runtime& runtime) {
    if (PhysicsWorld* world = runtime.services().find<PhysicsWorld>()) return *world;
    return runtime.services().emplace<PhysicsWorld>(runtime);
}

void PhysicsWorld::setGravity(Vec3 unitsPerSecondSquared) {
    gravity_ = unitsPerSecondSquared;
    world_->setGravity(bullet::toBt(gravity_));
    // Bullet hands the new gravity to awake bodies only; rebuilding gives it to sleeping ones too.
    for (auto& body : bodies_) {
        if (!body) continue;
        // The mark is read when the record is synced, and a resting static record is not synced
        // unless queued, hence the touch as well.
        body->markDirty();
        touch(*body);
    }
}

// The direction may have any length but zero. Tests Bullet's state, so a placement set by game
// code since the last step is not seen until the next one. Bullet gives the hit as a fraction of
// the ray: 0.2 with a maxDistance of 50 returns a distance of 10.
std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                const Object* ignore) const {
    const Vec3 unit = normalized(direction);
    if (unit == Vec3::zero() || !(maxDistance > 0)) return std::nullopt;
    const btVector3 from = bullet::toBt(origin);
    const btVector3 to = bullet::toBt(origin + unit * maxDistance);
    ClosestSolidHit hit(from, to, ignore);
    world_->rayTest(from, to, hit);
    if (!hit.hasHit()) return std::nullopt;
    const auto* record = static_cast<const PhysicsBody*>(hit.m_collisionObject->getUserPointer());
    return RaycastHit{&record->object(), record->colliderAt(hit.shapeIndex), bullet::toVec3(hit.m_hitPointWorld),
                      bullet::toVec3(hit.m_hitNormalWorld), hit.m_closestHitFraction * maxDistance};
}

void PhysicsWorld::step(float seconds) {
    beforeStep.emit(seconds);
    // Nothing from here to the contact callbacks adds or removes records.
    closeVacantSlots();
    // In the order the records were made, as if every one were walked: that is the order Bullet is
    // handed rebuilt bodies and moved boxes in, so a skipped record changes nothing.
    // Traffic moves its cars in the order they were made, so the list is usually in order already.
    if (!std::is_sorted(touched_.begin(), touched_.end())) std::sort(touched_.begin(), touched_.end());
    syncing_.clear();
    // Both inputs must be sorted and free of repeats: moving_ {0, 3} and touched_ {1, 3} give {0,
    // 1, 3}, so slot 3 is synced once. moving_ is sorted because it is filled from the previous
    // sorted union.
    std::set_union(moving_.begin(), moving_.end(), touched_.begin(), touched_.end(), std::back_inserter(syncing_));
    touched_.clear();
    moving_.clear();
    bodySyncs_ += syncing_.size();
    for (std::size_t slot : syncing_) {
        PhysicsBody& body = *bodies_[slot];
        // Cleared before syncing, so a touch from here on queues the record for the next step.
        body.setTouched(false);
        if (body.syncIn(*world_)) ++transformReads_;
        watch(body);
        if (steppedEveryStep(body)) moving_.push_back(slot);
    }
    // One step of exactly `seconds`: the fixed stepping is the runtime's, not Bullet's.
    world_->stepSimulation(seconds, 0, seconds);
    // Placements are written back before the callbacks run, so components see where bodies ended
    // up. Delivery comes last because a callback may discard records, leaving null slots that this
    // loop would dereference.
    for (std::size_t slot : moving_) bodies_[slot]->syncOut();
    events_.collect(*dispatcher_);
    events_.deliver();
}

// Lists an object once per record, so one with solid colliders and two triggers appears three
// times.
std::vector<const Object*> PhysicsWorld::stepOrder() const {
    std::vector<const Object*> order;
    for (const auto& body : bodies_)
        if (body) order.push_back(&body->object());
    return order;
}

void PhysicsWorld::add(RigidBody& body) {
    PhysicsBody& record = solidRecord(body.object());
    if (record.rigidBody() && record.rigidBody() != &body) {
        runtime_.log().error("Object '" + body.object().name() +
                             "' already has a rigid body; the second one is ignored");
        return;
    }
    record.setRigidBody(&body);
    touch(record);
    retagTriggers(body.object(), &body);
}

void PhysicsWorld::remove(RigidBody& body) {
    auto it = solids_.find(&body.object());
    // A second rigid body that add() refused does not match the record, so removing it leaves the
    // accepted one in place.
    if (it == solids_.end() || it->second->rigidBody() != &body) return;
    it->second->setRigidBody(nullptr);
    touch(*it->second);
    retagTriggers(body.object(), nullptr);
    dropIfEmpty(*it->second);
}

void PhysicsWorld::add(Collider& collider) {
    Object& object = collider.object();
    if (!collider.isTrigger()) {
        PhysicsBody& record = solidRecord(object);
        record.addCollider(collider);
        touch(record);
        return;
    }
    auto record = std::make_unique<PhysicsBody>(object, &collider, ++lastBodyId_);
    auto solid = solids_.find(&object);
    // Copies the rigid body if it was added first; if it comes later, retagTriggers() fills it in.
    if (solid != solids_.end()) record->setRigidBody(solid->second->rigidBody());
    triggers_[&collider] = record.get();
    triggersOf_.emplace(&object, record.get());
    keep(std::move(record));
}

void PhysicsWorld::remove(Collider& collider) {
    if (auto it = triggers_.find(&collider); it != triggers_.end()) {
        PhysicsBody* record = it->second;
        triggers_.erase(it);
        auto [first, last] = triggersOf_.equal_range(&collider.object());
        // Several triggers can share one object, so the entry is found by record. It must be
        // erased before discard(), which checks this map to decide whether the object still needs
        // a watcher.
        triggersOf_.erase(std::find_if(first, last, [record](const auto& entry) { return entry.second == record; }));
        discard(*record);
        return;
    }
    if (auto it = solids_.find(&collider.object()); it != solids_.end()) {
        it->second->removeCollider(collider);
        touch(*it->second);
        dropIfEmpty(*it->second);
    }
}

void PhysicsWorld::shapeChanged(Collider& collider) {
    if (auto it = triggers_.find(&collider); it != triggers_.end()) {
        touch(*it->second);
    } else if (auto solid = solids_.find(&collider.object()); solid != solids_.end()) {
        touch(*solid->second);
    }
}

// Finds or makes the object's solid record. Ids count up from record to record, which contact
// reporting relies on to put the older record first.
PhysicsBody& PhysicsWorld::solidRecord(Object& object) {
    auto [it, inserted] = solids_.try_emplace(&object, nullptr);
    if (inserted) {
        auto record = std::make_unique<PhysicsBody>(object, nullptr, ++lastBodyId_);
        it->second = record.get();
        keep(std::move(record));
    }
    return *it->second;
}

// Appends even when there are vacant slots, so a slot number still queued for a discarded record
// cannot come to mean a new one before closeVacantSlots() runs.
void PhysicsWorld::keep(std::unique_ptr<PhysicsBody> record) {
    record->setSlot(bodies_.size());
    bodies_.push_back(std::move(record));
    touch(*bodies_.back());
}

// The record may be destroyed here, so callers must not use it afterwards.
void PhysicsWorld::dropIfEmpty(PhysicsBody& record) {
    if (!record.empty()) return;
    solids_.erase(&record.object());
    discard(record);
}

// Empties the slot instead of erasing it, so the slot numbers held by other records and by the
// queues stay valid. The object is fetched first because reset() destroys the record.
void PhysicsWorld::discard(PhysicsBody& record) {
    record.removeFrom(*world_);
    Object& object = record.object();
    bodies_[record.slot()].reset();
    ++vacantSlots_;
    if (!solids_.contains(&object) && !triggersOf_.contains(&object)) object.transform().setWatcher(nullptr);
}

// Closes gaps without reordering and renumbers the queues to match. With slots {A, empty, C, D}, C
// moves to 1 and D to 2, so a queue of {1, 3} becomes {2}. A stale slot left in a queue would make
// step() dereference null or sync the wrong record.
void PhysicsWorld::closeVacantSlots() {
    if (vacantSlots_ == 0) return;
    constexpr std::size_t kGone = SIZE_MAX;
    std::vector<std::size_t> newSlots(bodies_.size(), kGone);
    std::size_t kept = 0;
    for (std::size_t slot = 0; slot < bodies_.size(); ++slot) {
        if (!bodies_[slot]) continue;
        newSlots[slot] = kept;
        bodies_[slot]->setSlot(kept);
        // Before the first gap this moves a pointer onto itself, which unique_ptr allows: it
        // releases the record and takes it back.
        bodies_[kept++] = std::move(bodies_[slot]);
    }
    bodies_.resize(kept);
    vacantSlots_ = 0;
    for (std::vector<std::size_t>* slots : {&touched_, &moving_}) {
        std::size_t still = 0;
        for (std::size_t slot : *slots)
            if (newSlots[slot] != kGone) (*slots)[still++] = newSlots[slot];
        slots->resize(still);
    }
}

// The flag keeps a slot from being queued twice, since the union in step() would keep repeats
// within one list.
void PhysicsWorld::touch(PhysicsBody& record) {
    if (record.touched()) return;
    record.setTouched(true);
    touched_.push_back(record.slot());
}

void PhysicsWorld::touchRecordsOf(const Object& object) {
    if (auto solid = solids_.find(&object); solid != solids_.end()) touch(*solid->second);
    auto [first, last] = triggersOf_.equal_range(&object);
    for (auto it = first; it != last; ++it) touch(*it->second);
}

void PhysicsWorld::transformMoved(Transform& transform) { touchRecordsOf(transform.object()); }

// True for an object's trigger records as well, since they carry its rigid body and must follow it
// as it moves.
bool PhysicsWorld::steppedEveryStep(const PhysicsBody& record) {
    return record.rigidBody() && !record.rigidBody()->isKinematic();
}

// A record stepped every step needs no move notices, and without a watcher the placement written
// back after simulating does not queue it again.
void PhysicsWorld::watch(PhysicsBody& record) {
    // All records of an object share its rigid body (or its lack of one), so they agree on this.
    record.object().transform().setWatcher(steppedEveryStep(record) ? nullptr : this);
}

void PhysicsWorld::bodyChanged(RigidBody& body) {
    auto solid = solids_.find(&body.object());
    if (solid == solids_.end() || solid->second->rigidBody() != &body) return;
    // Turning kinematic or dynamic decides whether the object's triggers are stepped every step too.
    touchRecordsOf(body.object());
}

// Must run whenever the object's rigid body is added or removed: trigger records hold their own
// copy of the pointer, and step() reads through it to ask whether the body is kinematic.
void PhysicsWorld::retagTriggers(Object& object, RigidBody* body) {
    auto [first, last] = triggersOf_.equal_range(&object);
    for (auto it = first; it != last; ++it) {
        it->second->setRigidBody(body);
        touch(*it->second);
    }
}

}  // namespace eng

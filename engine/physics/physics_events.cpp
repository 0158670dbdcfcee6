#include "engine/physics/physics_events.h"

#include <btBulletCollisionCommon.h>

#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_body.h"

namespace eng {

namespace {

// Bullet keeps contact points a little beyond touching; surfaces closer than this (units) count as touching.
constexpr float kTouchDistance = 0.005f;

}  // namespace

void PhysicsEvents::collect(btCollisionDispatcher& dispatcher) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const auto* body0 = static_cast<const PhysicsBody*>(manifold->getBody0()->getUserPointer());
        const auto* body1 = static_cast<const PhysicsBody*>(manifold->getBody1()->getUserPointer());
        if (!body0 || !body1) continue;
        // The older record is side a, so both callbacks of a pair come in the order the objects joined.
        const bool swapped = body1->id() < body0->id();
        const PhysicsBody& a = swapped ? *body1 : *body0;
        const PhysicsBody& b = swapped ? *body0 : *body1;
        const PairKey key{a.id(), b.id()};
        // A pair in touch stays so while Bullet keeps any point for it; that margin keeps a body resting
        // on another from flickering in and out of touch.
        // Bullet may keep more than one manifold for a pair (continuous collision adds its own).
        if (current_.count(key)) continue;
        if (touching_.count(key)) {
            current_.insert(key);
            continue;
        }
        int first = -1;
        for (int p = 0; p < manifold->getNumContacts() && first < 0; ++p)
            if (manifold->getContactPoint(p).getDistance() <= kTouchDistance) first = p;
        if (first < 0) continue;
        current_.insert(key);

        const bool trigger = a.isTrigger() || b.isTrigger();
        const bool pushes = a.motion() == PhysicsBody::Motion::Dynamic || b.motion() == PhysicsBody::Motion::Dynamic;
        if (!trigger && !pushes) continue;

        const btManifoldPoint& point = manifold->getContactPoint(first);
        const int indexA = swapped ? point.m_index1 : point.m_index0;
        const int indexB = swapped ? point.m_index0 : point.m_index1;
        NewContact contact{trigger,
                           {&a.object(), a.colliderAt(indexA), a.rigidBody(), a.velocityAtContact()},
                           {&b.object(), b.colliderAt(indexB), b.rigidBody(), b.velocityAtContact()},
                           {}};
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            if (pt.getDistance() > kTouchDistance) continue;
            const Vec3 middle =
                (bullet::toVec3(pt.getPositionWorldOnA()) + bullet::toVec3(pt.getPositionWorldOnB())) * 0.5f;
            // Bullet's normal points from body 1 to body 0; ours from b to a.
            const Vec3 normal = bullet::toVec3(pt.m_normalWorldOnB);
            contact.contacts.push_back({middle, swapped ? -normal : normal, pt.getDistance()});
        }
        pending_.push_back(std::move(contact));
    }
    std::swap(touching_, current_);
}

void PhysicsEvents::deliver() {
    const std::vector<NewContact> batch = std::exchange(pending_, {});
    for (const NewContact& c : batch) {
        if (c.trigger) {
            triggerEnter(c.a, c.b);
            triggerEnter(c.b, c.a);
            continue;
        }
        collisionEnter(c.a, c.b, c.contacts);
        std::vector<ContactPoint> flipped = c.contacts;
        for (ContactPoint& p : flipped) p.normal = -p.normal;
        collisionEnter(c.b, c.a, std::move(flipped));
    }
}

void PhysicsEvents::collisionEnter(const Side& self, const Side& other, std::vector<ContactPoint> contacts) {
    // A callback earlier in this batch may have hidden the object: no callback runs on an inactive one.
    if (!self.object->activeInHierarchy()) return;
    const Collision collision{other.object, other.collider, other.rigidBody, self.velocity - other.velocity,
                              std::move(contacts)};
    const auto& components = self.object->components();
    // By index: a callback may add components to its own object.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i]->isActiveAndEnabled()) components[i]->onCollisionEnter(collision);
}

void PhysicsEvents::triggerEnter(const Side& self, const Side& other) {
    if (!self.object->activeInHierarchy() || !other.collider) return;
    const auto& components = self.object->components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i]->isActiveAndEnabled()) components[i]->onTriggerEnter(*other.collider);
}

}  // namespace eng

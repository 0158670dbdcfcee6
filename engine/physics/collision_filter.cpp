#include "engine/physics/collision_filter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/physics_body.h"

namespace eng {

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
        return false;
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const auto* recordA = static_cast<const PhysicsBody*>(a->getUserPointer());
    const auto* recordB = static_cast<const PhysicsBody*>(b->getUserPointer());
    // Rays and sweeps come with proxies of their own that belong to no object.
    if (!recordA || !recordB) return true;
    return &recordA->object() != &recordB->object();
}

}  // namespace eng

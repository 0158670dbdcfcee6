#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace eng {

/// Which pairs the broadphase hands on to the narrowphase. Bullet's own filter drops every pair of two
/// kinematic or static objects, which would lose a kinematic player entering a trigger volume; ours
/// keeps exactly the pairs that can push something or be reported:
/// - a dynamic body meets everything;
/// - kinematic bodies meet dynamic bodies and triggers (not each other, not the static world: a traffic
///   car on the road costs nothing);
/// - a trigger on a moving object (one with a rigid body) meets everything;
/// - a trigger standing alone meets moving objects only;
/// - the static world meets dynamic bodies and moving triggers.
/// Parts of one object never meet each other (a trigger and the body it rides on).
namespace collision_group {
inline constexpr int kDynamic = 1 << 0;
inline constexpr int kKinematic = 1 << 1;
inline constexpr int kStatic = 1 << 2;
inline constexpr int kMovingTrigger = 1 << 3;
inline constexpr int kStaticTrigger = 1 << 4;
inline constexpr int kAll = kDynamic | kKinematic | kStatic | kMovingTrigger | kStaticTrigger;

/// The groups an object of `group` meets; symmetric, as the broadphase tests both directions.
constexpr int maskFor(int group) {
    switch (group) {
        case kDynamic: return kAll;
        case kKinematic: return kDynamic | kMovingTrigger | kStaticTrigger;
        case kMovingTrigger: return kAll;
        case kStaticTrigger: return kDynamic | kKinematic | kMovingTrigger;
        default: return kDynamic | kMovingTrigger;  // kStatic
    }
}
}  // namespace collision_group

/// The pair filter installed on the world's broadphase: the groups above, and no pairs within one object.
class CollisionFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace eng

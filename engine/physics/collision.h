#pragma once

#include <vector>

#include "engine/math/vec3.h"

namespace eng {

class Collider;
class Object;
class RigidBody;

/// One point where two colliders touch, in world space.
struct ContactPoint {
    Vec3 point;
    /// Unit normal pointing from the other object towards the one receiving the callback.
    Vec3 normal;
    /// Distance between the surfaces along the normal: negative while they overlap.
    float separation = 0;
};

/// What a component learns in `onCollisionEnter`: the other side of a contact that began this step.
struct Collision {
    /// The object that was hit (never null).
    Object* object = nullptr;
    /// Its collider that touched.
    Collider* collider = nullptr;
    /// Its rigid body; null for a static collider.
    RigidBody* rigidBody = nullptr;
    /// Velocity of this object relative to the other one at the time of contact (units per second).
    Vec3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

}  // namespace eng

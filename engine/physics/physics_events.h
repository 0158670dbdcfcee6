#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/physics/collision.h"

class btCollisionDispatcher;

namespace eng {

class Collider;
class Object;
class PhysicsBody;
class RigidBody;

/// The one place that tells components about contacts. After each step it compares the touching pairs
/// with those of the step before, and for every pair that began touching calls, on the enabled components
/// of both objects:
/// - `onTriggerEnter(other collider)` when either side is a trigger (kinematic bodies included);
/// - otherwise `onCollisionEnter(collision)`, for pairs where at least one side is a dynamic body
///   (a rocket hitting a kinematic traffic car, a ball landing on the ground).
/// A pair that stays in touch reports once; after it separates (or a side is disabled) it can report again.
class PhysicsEvents {
public:
    /// After a step: finds the pairs that began touching in it.
    void collect(btCollisionDispatcher& dispatcher);
    /// Calls the components, in the order the pairs were found. Callbacks may change the scene freely:
    /// bodies they add or remove take part from the next step.
    void deliver();

private:
    struct PairKey {
        std::uint64_t first, second;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<std::uint64_t>{}(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };
    /// One side of a new contact, as it was when found.
    struct Side {
        Object* object;
        Collider* collider;
        RigidBody* rigidBody;
        Vec3 velocity;
    };
    struct NewContact {
        bool trigger;
        Side a, b;
        std::vector<ContactPoint> contacts;  // normals pointing from b to a
    };

    static void collisionEnter(const Side& self, const Side& other, std::vector<ContactPoint> contacts);
    static void triggerEnter(const Side& self, const Side& other);

    std::unordered_set<PairKey, PairHash> touching_;
    std::unordered_set<PairKey, PairHash> current_;
    std::vector<NewContact> pending_;
};

}  // namespace eng

#pragma once

#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace eng {

/// How `RigidBody::addForce` applies its vector.
enum class ForceMode {
    Force,           ///< newtons, over the next physics step
    Acceleration,    ///< units per second squared, over the next step, whatever the mass
    Impulse,         ///< newton seconds, at once: velocity changes by vector / mass
    VelocityChange,  ///< units per second, at once, whatever the mass
};

/// Axes a rigid body may not move along or turn about (world axes), combined with `|`.
enum class Freeze : unsigned {
    None = 0,
    PositionX = 1 << 0,
    PositionY = 1 << 1,
    PositionZ = 1 << 2,
    RotationX = 1 << 3,
    RotationY = 1 << 4,
    RotationZ = 1 << 5,
    Rotation = RotationX | RotationY | RotationZ,
};
constexpr Freeze operator|(Freeze a, Freeze b) {
    return static_cast<Freeze>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
/// True when every axis of `flag` is in `set`.
constexpr bool has(Freeze set, Freeze flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

/// Puts its object under the physics simulation, shaped by the colliders on the same object.
///
/// A dynamic body (the default) is moved by gravity, forces and contacts, and writes its placement back
/// to the transform after every fixed step. A kinematic body is not moved by physics: it follows its
/// transform and pushes dynamic bodies out of its way. Either way, a position or rotation that game code
/// sets between steps moves the body there before the next step; a dynamic body keeps its velocity.
///
/// Changes take effect at the next fixed step. A body added at run time is simulated from the next step.
class RigidBody : public Component {
public:
    RigidBody() = default;
    RigidBody(const RigidBody&) = default;

    /// Kilograms; at most once a step matters. Values not above 0 are refused and logged.
    float mass() const { return mass_; }
    void setMass(float kilograms);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    /// Turning kinematic stops the body (velocity 0); turning dynamic again, it starts at rest unless a
    /// velocity is set on it.
    void setIsKinematic(bool kinematic);
    /// Speed lost to air, as a decay rate per second: speed falls as e^(-drag t) (0: none).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    Freeze constraints() const { return constraints_; }
    void setConstraints(Freeze constraints);

    /// World units per second: as simulated by the last step, or as last set. Kinematic bodies keep the
    /// value set on them; physics does not move them.
    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 unitsPerSecond);
    /// Radians per second about the world axes.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vec3 radiansPerSecond);

    /// Pushes the body's centre in world axes (see ForceMode). Impulses and velocity changes show in
    /// `velocity()` at once; forces and accelerations act over the next step. No effect on kinematic bodies.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsBody;

    /// A property that decides how Bullet builds the body changed.
    void rebuildBody();

    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    Freeze constraints_ = Freeze::None;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    Vec3 pendingForce_;  // newtons for the next step
    bool velocitySet_ = false;
    bool rebuild_ = false;
};

}  // namespace eng

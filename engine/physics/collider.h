#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/math/vec3.h"

class btCollisionShape;

namespace eng {

class RigidBody;

/// A shape for physics on its object: part of the object's rigid body, or of the static world when the
/// object has none. A trigger collider pushes nothing and reports overlaps through `onTriggerEnter`.
///
/// Sizes are in the object's local units; the object's world scale applies.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    /// Offset of the shape from the object's origin, in its local axes.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 local);
    /// Sliding friction, 0 (ice) upwards; two surfaces rub with the product of theirs. An object with
    /// several colliders uses its first one's.
    float friction() const { return friction_; }
    void setFriction(float friction);
    /// The rigid body this collider shapes, or null for a static collider.
    RigidBody* attachedRigidBody() const;

protected:
    Collider() = default;
    Collider(const Collider&) = default;

    void onEnable() override;
    void onDisable() override;
    /// Subclasses call this when their size changes; the shape is rebuilt before the next step.
    void shapeChanged();

private:
    friend class PhysicsBody;

    /// The shape in the object's axes with the world `scale` applied, centred on its own origin.
    virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;

    bool isTrigger_ = false;
    Vec3 center_;
    float friction_ = 0.5f;
    bool shapeChanged_ = false;
};

/// A box of `size` (full edge lengths), centred on `center`.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size) : size_(size) {}
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

private:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    Vec3 size_ = Vec3::one();
};

/// A ball of `radius`; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}
    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    float radius_ = 0.5f;
};

/// A capsule along the object's Y axis: `height` from end to end including both caps.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height) : radius_(radius), height_(height) {}
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);

private:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    float radius_ = 0.5f;
    float height_ = 2;
};

}  // namespace eng

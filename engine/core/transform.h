#pragma once

#include <cstdint>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

class Object;
class Transform;

enum class Space { Self, World };

/// Hears when a transform's world placement goes stale: it, a parent or its parent link changed. A
/// transform changed again before anyone read it is not reported again, so a watcher that wants every
/// change reads the placement once it has been told.
class TransformWatcher {
public:
    virtual void transformMoved(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

/// Placement of an object: local position, rotation and scale relative to its parent, and the world
/// placement derived from them. Every object has exactly one.
///
/// The world placement is cached: a move of this transform or of any parent marks it and its subtree
/// stale, and the next read recomputes it the way an uncached read would, so values are the same bit
/// for bit. `changeMark()` lets a reader (physics) tell cheaply whether the world placement may differ
/// from when it last looked.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Object& object() const { return *owner_; }
    /// The parent object's transform, or null for a root.
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    /// World scale, exact for uniform scales and unrotated parents, approximate otherwise.
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    /// Moves by `offset` along this transform's own axes (Space::Self, scale ignored) or the world's.
    void translate(Vec3 offset, Space space = Space::Self);
    /// Rotates by Euler angles (degrees) about this transform's own axes or the world's.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    /// Turns so that forward points at `worldPoint` and up is as close to `worldUp` as possible.
    void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::up());
    void lookAt(const Transform& target, Vec3 worldUp = Vec3::up()) { lookAt(target.position(), worldUp); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;
    Vec3 inverseTransformDirection(Vec3 world) const;

    /// Changes whenever the world placement (position, rotation or scale) may have changed: a move of
    /// this transform or of a parent, or a new parent. Equal marks mean the same world placement.
    std::uint64_t changeMark() const { return changeMark_; }
    /// The object has a new parent: the world placement of its subtree is stale.
    void parentChanged() { markStale(); }
    /// The one watcher told of this transform's moves (physics, for bodies it does not step anyway), or null.
    void setWatcher(TransformWatcher* watcher) { watcher_ = watcher; }

private:
    /// Marks this transform and its subtree stale. A stale transform's subtree is already stale, so
    /// the walk stops there.
    void markStale();
    /// Recomputes the cached world placement when stale.
    void refresh() const;

    Object* owner_;
    TransformWatcher* watcher_ = nullptr;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();

    std::uint64_t changeMark_ = 1;
    mutable bool stale_ = true;
    mutable Vec3 worldPosition_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_;
};

}  // namespace eng

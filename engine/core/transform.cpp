#include "engine/core/transform.h"

#include "engine/core/object.h"

namespace eng {

namespace {

// Component-wise division that leaves an axis alone where the divisor is (nearly) zero.
Vec3 divideScale(Vec3 a, Vec3 b) {
    auto div = [](float x, float y) { return (y > -1e-6f && y < 1e-6f) ? x : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(Vec3 p) { localPosition_ = p; }
void Transform::setLocalRotation(Quat q) { localRotation_ = normalized(q); }
void Transform::setLocalScale(Vec3 s) { localScale_ = s; }
Vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }
void Transform::setLocalEulerAngles(Vec3 degrees) { localRotation_ = fromEuler(degrees); }

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    localRotation_ = normalized(p ? inverse(p->rotation()) * world : world);
}

Vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::setPositionAndRotation(Vec3 position, Quat rotation) {
    setPosition(position);
    setRotation(rotation);
}

Vec3 Transform::forward() const { return rotation() * Vec3::forward(); }
Vec3 Transform::right() const { return rotation() * Vec3::right(); }
Vec3 Transform::up() const { return rotation() * Vec3::up(); }

void Transform::translate(Vec3 offset, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    const Quat turn = fromEuler(eulerDegrees);
    if (space == Space::Self) {
        localRotation_ = normalized(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    const Vec3 direction = worldPoint - position();
    if (sqrLength(direction) < 1e-12f) return;
    setRotation(lookRotation(direction, worldUp));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const Vec3 inParent = localPosition_ + localRotation_ * scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    return divideScale(inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vec3 Transform::transformDirection(Vec3 local) const { return rotation() * local; }
Vec3 Transform::inverseTransformDirection(Vec3 world) const { return inverse(rotation()) * world; }

}  // namespace eng

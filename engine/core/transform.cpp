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

void Transform::markStale() {
    if (stale_) return;
    stale_ = true;
    ++changeMark_;
    if (watcher_) watcher_->transformMoved(*this);
    for (std::size_t i = 0; i < owner_->childCount(); ++i) owner_->child(i)->transform().markStale();
}

void Transform::refresh() const {
    if (!stale_) return;
    // The same operations in the same order as an uncached walk up the parents: cached or not, a
    // placement reads back bit for bit the same.
    const Transform* p = parent();
    worldPosition_ = p ? p->transformPoint(localPosition_) : localPosition_;
    worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
    worldScale_ = p ? scale(p->lossyScale(), localScale_) : localScale_;
    stale_ = false;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markStale();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = normalized(q);
    markStale();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markStale();
}

Vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }

void Transform::setLocalEulerAngles(Vec3 degrees) {
    localRotation_ = fromEuler(degrees);
    markStale();
}

Vec3 Transform::position() const {
    refresh();
    return worldPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    markStale();
}

Quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    localRotation_ = normalized(p ? inverse(p->rotation()) * world : world);
    markStale();
}

Vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }

Vec3 Transform::lossyScale() const {
    refresh();
    return worldScale_;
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
        markStale();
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

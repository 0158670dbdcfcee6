#include "app/desktop/mat4.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/scalar.h"

namespace app {

Mat4 Mat4::trs(eng::Vec3 position, eng::Quat rotation, eng::Vec3 scale) {
    // The columns are the turned unit axes times their scale; turning the axes with the engine's own
    // quaternion product keeps us in step with Transform's conventions.
    const eng::Vec3 x = (rotation * eng::Vec3::right()) * scale.x;
    const eng::Vec3 y = (rotation * eng::Vec3::up()) * scale.y;
    const eng::Vec3 z = (rotation * eng::Vec3::forward()) * scale.z;
    Mat4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    const float f = 1.0f / std::tan(fovYDegrees * eng::kDeg2Rad * 0.5f);
    Mat4 r;
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    r.at(2, 3) = -2 * farZ * nearZ / (farZ - nearZ);
    r.at(3, 2) = 1;  // w = view-space z: the eye looks along +Z
    return r;
}

Mat4 Mat4::ortho(float width, float height) {
    Mat4 r;
    r.at(0, 0) = 2 / width;
    r.at(1, 1) = 2 / height;
    r.at(2, 2) = -1;
    r.at(0, 3) = -1;
    r.at(1, 3) = -1;
    return r;
}

Mat4 Mat4::view(eng::Vec3 position, eng::Quat rotation) {
    // The inverse of a rigid placement: the transposed rotation, then minus the turned position.
    const eng::Vec3 x = rotation * eng::Vec3::right();
    const eng::Vec3 y = rotation * eng::Vec3::up();
    const eng::Vec3 z = rotation * eng::Vec3::forward();
    Mat4 r;
    // clang-format off
    r.m = {x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0,
           -eng::dot(x, position), -eng::dot(y, position), -eng::dot(z, position), 1};
    // clang-format on
    return r;
}

eng::Vec3 Mat4::transformPoint(eng::Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

eng::Vec3 Mat4::transformDirection(eng::Vec3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, c);
            r.at(row, c) = sum;
        }
    return r;
}

Mat4 localMatrix(const eng::Transform& transform) {
    return Mat4::trs(transform.localPosition(), transform.localRotation(), transform.localScale());
}

Mat4 worldMatrix(const eng::Transform& transform) {
    const eng::Transform* parent = transform.parent();
    return parent ? worldMatrix(*parent) * localMatrix(transform) : localMatrix(transform);
}

}  // namespace app

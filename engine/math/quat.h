#pragma once

#include <iosfwd>

#include "engine/math/vec3.h"

namespace eng {

/// A rotation as a unit quaternion (x, y, z vector part, w scalar part).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
};

/// Composition: `a * b` turns by `b` first, then by `a`, so (a * b) * v == a * (b * v).
Quat operator*(Quat a, Quat b);
/// `v` turned by `q`.
Vec3 operator*(Quat q, Vec3 v);

/// The opposite rotation (q * inverse(q) is identity); a zero quaternion gives identity.
Quat inverse(Quat q);
/// `q` scaled to unit length; a zero quaternion gives identity.
Quat normalized(Quat q);
float dot(Quat a, Quat b);

/// Rotation from Euler angles in degrees (x pitch, y yaw, z roll): roll about Z first, then pitch
/// about X, then yaw about Y. Yaw +90 turns forward to right; a negative pitch lifts the nose.
Quat fromEuler(Vec3 degrees);
/// Euler angles in degrees, each in [0, 360), such that fromEuler(toEuler(q)) is q's rotation.
/// Pitch comes back in [0, 90] or [270, 360).
Vec3 toEuler(Quat q);

/// Rotation of `degrees` about `axis` (any length; zero gives identity), in the same sense as
/// Euler angles: angleAxis(90, up) turns forward to right.
Quat angleAxis(float degrees, Vec3 axis);
/// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible. A zero
/// `forward` gives identity; an `up` along `forward` gives the smallest turn from +Z to `forward`.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
/// Blend of two rotations along the shorter arc at constant angular speed; `t` is clamped to 0..1.
Quat slerp(Quat a, Quat b, float t);
/// Angle in degrees (0..180) of the turn that takes `a` to `b`.
float angleBetween(Quat a, Quat b);

/// True when `a` and `b` are the same rotation within `eps` per component (q and -q are equal).
bool approximately(Quat a, Quat b, float eps = 1e-4f);

/// Writes "(x, y, z, w)"; used by test failure messages and log lines.
std::ostream& operator<<(std::ostream& out, Quat q);

}  // namespace eng

#include "engine/math/quat.h"

#include <cmath>
#include <numbers>
#include <ostream>

#include "engine/math/scalar.h"

namespace eng {

namespace {

// A look direction or axis shorter than this has no usable direction.
constexpr float kMinAxisLength = 1e-5f;
// Past this dot product two rotations are so close that slerp's sin(angle) divisor loses precision.
constexpr float kSlerpLinearDot = 0.9995f;
// Below this pitch residue (in units of the quaternion's length) yaw and roll turn about the same axis.
constexpr double kGimbalResidue = 1e-6;

Vec3 axisPart(Quat q) { return {q.x, q.y, q.z}; }

/// Radians to degrees in [0, 360). Rounding can give 360 itself for a tiny negative angle: that is 0.
float wrappedDegrees(double radians) {
    double degrees = std::fmod(radians * 180.0 / std::numbers::pi, 360.0);
    if (degrees < 0) degrees += 360.0;
    const float result = static_cast<float>(degrees);
    return result >= 360.0f ? 0.0f : result;
}

/// The rotation whose columns are the unit basis vectors right, up and forward.
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    // Pick the largest of w, x, y, z to divide by, so no component comes out of a near-zero root.
    const float trace = r.x + u.y + f.z;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, s / 4};
    }
    if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        return {s / 4, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    }
    if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        return {(u.x + r.y) / s, s / 4, (f.y + u.z) / s, (f.x - r.z) / s};
    }
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    return {(f.x + r.z) / s, (f.y + u.z) / s, s / 4, (r.y - u.x) / s};
}

/// The smallest turn taking +Z to the unit vector `to`.
Quat fromForward(Vec3 to) {
    const float cosine = dot(Vec3::forward(), to);
    if (cosine < -1.0f + 1e-6f) return {0, 1, 0, 0};  // straight behind: half a turn about up
    const Vec3 axis = cross(Vec3::forward(), to);
    return normalized(Quat{axis.x, axis.y, axis.z, 1.0f + cosine});
}

}  // namespace

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    // q v q^-1 expanded for a unit q: two cross products instead of two full quaternion products.
    const Vec3 axis = axisPart(q);
    const Vec3 t = 2.0f * cross(axis, v);
    return v + q.w * t + cross(axis, t);
}

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat normalized(Quat q) {
    const float len = std::sqrt(dot(q, q));
    if (len < kMinAxisLength) return Quat::identity();
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

Quat inverse(Quat q) {
    const float sqrLen = dot(q, q);
    if (sqrLen < kMinAxisLength * kMinAxisLength) return Quat::identity();
    return {-q.x / sqrLen, -q.y / sqrLen, -q.z / sqrLen, q.w / sqrLen};
}

Quat fromEuler(Vec3 degrees) {
    // yaw(Y) * pitch(X) * roll(Z) multiplied out; computed in double so large angles keep precision.
    const double half = std::numbers::pi / 360.0;
    const double sx = std::sin(degrees.x * half), cx = std::cos(degrees.x * half);
    const double sy = std::sin(degrees.y * half), cy = std::cos(degrees.y * half);
    const double sz = std::sin(degrees.z * half), cz = std::cos(degrees.z * half);
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vec3 toEuler(Quat q) {
    // With half angles (cx, sx, ...), the product yaw * pitch * roll factors as
    //   w + x = (cx + sx) cos((yaw - roll) / 2)    y - z = (cx + sx) sin((yaw - roll) / 2)
    //   w - x = (cx - sx) cos((yaw + roll) / 2)    y + z = (cx - sx) sin((yaw + roll) / 2)
    // Reading pitch from the two magnitudes and yaw and roll from the two phases stays well
    // conditioned everywhere, including pitch +-90 where yaw and roll turn about one axis.
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double plusPitch = std::hypot(w + x, y - z);   // |cx + sx|
    const double minusPitch = std::hypot(w - x, y + z);  // |cx - sx|
    const double pitch = 2.0 * std::atan2(plusPitch, minusPitch) - std::numbers::pi / 2;
    const double halfDiff = std::atan2(y - z, w + x);
    const double halfSum = std::atan2(y + z, w - x);
    const double size = std::hypot(plusPitch, minusPitch);
    double yaw = halfSum + halfDiff;
    double roll = halfSum - halfDiff;
    // At the gimbal only yaw - roll (pitch +90) or yaw + roll (pitch -90) is defined: put it all
    // in yaw, so a caller that never rolls reads back the heading it set.
    if (minusPitch < kGimbalResidue * size) {
        yaw = 2.0 * halfDiff;
        roll = 0;
    } else if (plusPitch < kGimbalResidue * size) {
        yaw = 2.0 * halfSum;
        roll = 0;
    }
    return {wrappedDegrees(pitch), wrappedDegrees(yaw), wrappedDegrees(roll)};
}

Quat angleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = normalized(axis);
    if (unit == Vec3::zero()) return Quat::identity();
    const float half = degrees * kDeg2Rad * 0.5f;
    const Vec3 v = unit * std::sin(half);
    return {v.x, v.y, v.z, std::cos(half)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = normalized(forward);
    if (f == Vec3::zero()) return Quat::identity();
    const Vec3 r = normalized(cross(normalized(up), f));
    if (r == Vec3::zero()) return fromForward(f);
    return normalized(fromBasis(r, cross(f, r), f));
}

Quat slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float cosine = dot(a, b);
    if (cosine < 0) {  // q and -q are one rotation; going to the nearer one takes the short arc
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t, wb = t;
    if (cosine < kSlerpLinearDot) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return normalized({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

float angleBetween(Quat a, Quat b) {
    // atan2 of the turn's sine and cosine parts keeps small angles exact, where acos(dot) would not.
    const Quat turn = normalized(inverse(a) * b);
    return 2.0f * std::atan2(length(axisPart(turn)), std::fabs(turn.w)) * kRad2Deg;
}

bool approximately(Quat a, Quat b, float eps) {
    const auto within = [eps](Quat p, Quat q, float sign) {
        return std::fabs(p.x - sign * q.x) <= eps && std::fabs(p.y - sign * q.y) <= eps &&
               std::fabs(p.z - sign * q.z) <= eps && std::fabs(p.w - sign * q.w) <= eps;
    };
    return within(a, b, 1.0f) || within(a, b, -1.0f);
}

std::ostream& operator<<(std::ostream& out, Quat q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace eng

#pragma once

#include <iosfwd>

namespace eng {

/// A position, direction or scale in world units. Left-handed axes: X right, Y up, Z forward.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }

    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    /// Exact comparison; use approximately() for computed values.
    friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return a += b; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return a -= b; }
constexpr Vec3 operator-(Vec3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vec3 operator+(Vec3 v) { return v; }
constexpr Vec3 operator*(Vec3 v, float s) { return v *= s; }
constexpr Vec3 operator*(float s, Vec3 v) { return v *= s; }
constexpr Vec3 operator/(Vec3 v, float s) { return v /= s; }

constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
/// Standard formula: cross(right, up) == forward in our axes.
constexpr Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
/// Component-wise product, e.g. a local offset by a scale.
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float sqrLength(Vec3 v) { return dot(v, v); }

float length(Vec3 v);
float distance(Vec3 a, Vec3 b);
/// Unit vector along `v`; a vector shorter than 1e-5 becomes zero rather than blowing up.
Vec3 normalized(Vec3 v);

/// Straight-line blend from `a` (t = 0) to `b` (t = 1); `t` is clamped to 0..1.
Vec3 Lerp(Vec3 a, Vec3 b, float t);
/// As Lerp, extrapolating beyond the ends for t outside 0..1.
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
/// One step from `current` towards `target` of at most `maxDistanceDelta` world units; lands exactly
/// on `target`, never past it. Called per frame with a speed times frame time.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);

/// True when every component of `a` and `b` differs by at most `eps`.
bool approximately(Vec3 a, Vec3 b, float eps = 1e-4f);

/// Writes "(x, y, z)"; used by test failure messages and log lines.
std::ostream& operator<<(std::ostream& out, Vec3 v);

}  // namespace eng

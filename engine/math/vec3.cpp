#include "engine/math/vec3.h"

#include <cmath>
#include <ostream>

#include "engine/math/scalar.h"

namespace eng {

namespace {
// Below this length a direction is noise; normalising it would amplify rounding into a random axis.
constexpr float kMinNormalLength = 1e-5f;
}  // namespace

float length(Vec3 v) { return std::sqrt(sqrLength(v)); }

float distance(Vec3 a, Vec3 b) { return length(a - b); }

Vec3 normalized(Vec3 v) {
    const float len = length(v);
    return len < kMinNormalLength ? Vec3::zero() : v / len;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    const Vec3 toTarget = target - current;
    const float dist = length(toTarget);
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + toTarget * (maxDistanceDelta / dist);
}

bool approximately(Vec3 a, Vec3 b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

std::ostream& operator<<(std::ostream& out, Vec3 v) { return out << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }

}  // namespace eng

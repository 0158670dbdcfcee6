#include "engine/math/scalar.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Repeat(float t, float length) {
    const float wrapped = t - std::floor(t / length) * length;
    // For a tiny negative t the sum rounds up to `length` itself, which belongs at 0.
    return wrapped >= length ? 0.0f : std::max(wrapped, 0.0f);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

bool approximately(float a, float b, float eps) {
    const float size = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= eps * size;
}

}  // namespace eng

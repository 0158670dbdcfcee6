#pragma once

namespace eng {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

/// `v` limited to [lo, hi]; called anywhere a value must stay in range (any units).
float Clamp(float v, float lo, float hi);
/// `v` limited to [0, 1]: interpolation factors such as damping times frame time.
float Clamp01(float v);

/// Straight-line blend from `a` (t = 0) to `b` (t = 1); `t` is clamped to 0..1.
float Lerp(float a, float b, float t);
/// Blend of two angles in degrees the shorter way round the circle; `t` is clamped to 0..1.
/// The result is `a + DeltaAngle(a, b) * t`, not wrapped: LerpAngle(350, 10, 0.5) is 360.
float LerpAngle(float a, float b, float t);
/// Shortest signed turn in degrees from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
/// `t` wrapped into [0, length): t - floor(t / length) * length. `length` must be positive.
float Repeat(float t, float length);

/// One step from `current` to `target` of at most `maxDelta`; lands exactly on `target`, never past it.
float MoveTowards(float current, float target, float maxDelta);
/// As MoveTowards, for angles in degrees, turning the shorter way round. On arrival returns `target`
/// as given (not wrapped), so a caller can compare against it.
float MoveTowardsAngle(float current, float target, float maxDelta);

/// True when `a` and `b` differ by at most `eps`, scaled by their size above 1 so large positions
/// compare as well as small ones.
bool approximately(float a, float b, float eps = 1e-5f);

}  // namespace eng

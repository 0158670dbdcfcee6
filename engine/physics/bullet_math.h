#pragma once

// Conversions between our value types and Bullet's. Both use the same quaternion algebra (q v q^-1 with
// the vector part first), so a rotation passes through component by component; our left-handed reading
// of the axes is only a matter of how the numbers are drawn.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng::bullet {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(Vec3 position, Quat rotation) { return btTransform(toBt(rotation), toBt(position)); }

inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace eng::bullet

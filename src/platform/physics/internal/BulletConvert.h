#pragma once
// Conversions between the engine's GLM types and Bullet's. Private to the physics service.
#include "platform/core/Math.h"

#include <btBulletDynamicsCommon.h>

namespace holdout::physics_internal {

inline btVector3 toBt(const vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const vec3& p, const quat& q) { return btTransform(toBt(q), toBt(p)); }
inline vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline quat toGlm(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }

} // namespace holdout::physics_internal

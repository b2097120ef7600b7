#pragma once
// Exact ray and sphere tests against the primitive shapes. Bullet's own ray test runs a general
// convex cast, which is slow and misses surfaces that lie within a few millimetres of the ray's
// start; decals and hitscan shots need both to be right. A ray that starts inside a shape does
// not hit it.
#include <btBulletDynamicsCommon.h>

#include <optional>

namespace holdout::physics_internal {

struct RayShapeHit {
    btScalar distance; // along the unit direction
    btVector3 normal;  // world, unit length
};

// `direction` is unit length; hits farther than `maxDistance` are not reported.
std::optional<RayShapeHit> rayBox(const btTransform& placement, const btVector3& halfExtents, const btVector3& from,
                                  const btVector3& direction, btScalar maxDistance);
std::optional<RayShapeHit> raySphere(const btVector3& center, btScalar radius, const btVector3& from,
                                     const btVector3& direction, btScalar maxDistance);
std::optional<RayShapeHit> rayCapsule(const btTransform& placement, int axis, btScalar radius, btScalar halfHeight,
                                      const btVector3& from, const btVector3& direction, btScalar maxDistance);
// Dispatches on a box, sphere or capsule shape; other shapes give none.
std::optional<RayShapeHit> rayPrimitive(const btCollisionShape& shape, const btTransform& placement,
                                        const btVector3& from, const btVector3& direction, btScalar maxDistance);

// Whether a sphere touches or overlaps a box, sphere or capsule shape (false for other shapes).
bool sphereTouches(const btCollisionShape& shape, const btTransform& placement, const btVector3& center,
                   btScalar radius);

} // namespace holdout::physics_internal

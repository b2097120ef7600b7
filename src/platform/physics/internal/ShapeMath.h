#pragma once
// A collider's shape placed in the world: its description carried through the object's transform
// (position, rotation and the size of its scale). Shared by bounds, triangles and the Bullet shapes.
#include "platform/physics/Collider.h"

namespace holdout::physics_internal {

struct WorldShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    vec3 center{0.f};      // world position of the shape's centre
    quat rotation = identityQuat();
    vec3 scale{1.f};       // absolute lossy scale of the object
    vec3 halfExtents{0.f}; // box, world units
    float radius = 0.f;    // sphere and capsule, world units
    float halfHeight = 0.f; // capsule: half the length of the straight part between the caps
    int axis = 1;          // capsule: 0 X, 1 Y, 2 Z in the shape's rotation
};

WorldShape worldShape(const ColliderShape& shape, const Transform& transform);
// Whether Bullet can hold the shape: every number finite, its centre and its size within
// kMostReach (past that its bounding-volume tree loses its arithmetic and corrupts its memory).
// A mesh's own points are checked where its shape is built (meshWithinReach).
inline constexpr float kMostReach = 1.0e5f;
bool withinReach(const WorldShape& shape);
bool meshWithinReach(const CollisionMesh& mesh, const vec3& scale);
// Used to weigh colliders for a body's centre of mass.
float shapeVolume(const WorldShape& shape);
// Smallest scale change that rebuilds a shape.
inline bool sameScale(const vec3& a, const vec3& b) {
    const vec3 d = glm::abs(a - b);
    return d.x <= 1e-5f * (1.f + a.x) && d.y <= 1e-5f * (1.f + a.y) && d.z <= 1e-5f * (1.f + a.z);
}

} // namespace holdout::physics_internal

/*
 * Carries a collider's description through its object's transform into world units, then tells
 * whether the result stays finite and within kMostReach, and what volume it has. worldShape comes
 * first, since withinReach and shapeVolume read the record it fills. Fields a kind does not use
 * keep their defaults, which pass the reach test.
 */
#include "platform/physics/internal/ShapeMath.h"

#include "platform/core/Transform.h"
#include "platform/physics/CollisionMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace holdout::physics_internal {

WorldShape worldShape(const ColliderShape& s, const Transform& t) {
    WorldShape w;
    w.kind = s.kind;
    // Drops mirroring, and holds an axis scaled to 0 at 1e-4 so that it does not flatten the shape
    // entirely.
    w.scale = glm::max(glm::abs(t.worldScale()), vec3(1e-4f));
    w.rotation = s.upright ? identityQuat() : t.rotation();
    w.center = s.kind == ColliderShape::Kind::Mesh ? t.position() : t.transformPoint(s.center);
    switch (s.kind) {
    case ColliderShape::Kind::Box: w.halfExtents = glm::abs(s.size) * 0.5f * w.scale; break;
    case ColliderShape::Kind::Sphere: w.radius = std::abs(s.radius) * std::max({w.scale.x, w.scale.y, w.scale.z}); break;
    case ColliderShape::Kind::Capsule: {
        const int a = std::clamp(s.axis, 0, 2);
        const float along = w.scale[a];
        const float across = std::max(w.scale[(a + 1) % 3], w.scale[(a + 2) % 3]);
        w.axis = a;
        w.radius = std::abs(s.radius) * across;
        // Half the full height, caps included, but no less than the radius: at scale 1, height 2
        // and radius 0.5 leave a straight half of 0.5, while height 0.6 leaves 0, a plain sphere.
        const float half = std::max(std::abs(s.height) * along * 0.5f, w.radius);
        w.halfHeight = half - w.radius;
        break;
    }
    case ColliderShape::Kind::Mesh: break;
    }
    return w;
}

namespace {
bool small(float v) { return std::isfinite(v) && std::abs(v) <= kMostReach; }
bool small(const vec3& v) { return small(v.x) && small(v.y) && small(v.z); }
} // namespace

bool withinReach(const WorldShape& s) {
    const quat& q = s.rotation;
    return small(s.center) && small(s.scale) && small(s.halfExtents) && small(s.radius) && small(s.halfHeight) &&
           std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

bool meshWithinReach(const CollisionMesh& mesh, const vec3& scale) {
    for (const vec3& p : mesh.vertices)
        if (!small(p * scale)) return false;
    return true;
}

float shapeVolume(const WorldShape& s) {
    constexpr float pi = glm::pi<float>();
    switch (s.kind) {
    case ColliderShape::Kind::Box: return 8.f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case ColliderShape::Kind::Sphere: return 4.f / 3.f * pi * s.radius * s.radius * s.radius;
    // A cylinder between the caps, plus the two caps as one whole sphere.
    case ColliderShape::Kind::Capsule:
        return pi * s.radius * s.radius * (2.f * s.halfHeight) + 4.f / 3.f * pi * s.radius * s.radius * s.radius;
    case ColliderShape::Kind::Mesh: return 0.f;
    }
    return 0.f;
}

} // namespace holdout::physics_internal

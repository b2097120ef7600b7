#pragma once
// An axis-aligned box in world space: the reach of a collider.
#include "platform/core/Math.h"

namespace holdout {

struct Aabb {
    vec3 min{0.f};
    vec3 max{0.f};

    vec3 center() const { return (min + max) * 0.5f; }
    vec3 size() const { return max - min; }
    vec3 extents() const { return size() * 0.5f; }
    bool contains(const vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }
    bool intersects(const Aabb& b) const {
        return glm::all(glm::lessThanEqual(min, b.max)) && glm::all(glm::lessThanEqual(b.min, max));
    }
    // The world box around a local box carried by a transform matrix.
    static Aabb transformed(const vec3& localMin, const vec3& localMax, const mat4& m);
    friend bool operator==(const Aabb&, const Aabb&) = default;
};

} // namespace holdout

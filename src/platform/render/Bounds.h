#pragma once
// An axis-aligned box in world or mesh space.
#include "platform/core/Math.h"

#include <limits>

namespace holdout {

struct Bounds {
    vec3 min{std::numeric_limits<float>::max()};
    vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds fromMinMax(const vec3& lo, const vec3& hi) { return {lo, hi}; }
    static Bounds fromCenterSize(const vec3& center, const vec3& size) { return {center - size * 0.5f, center + size * 0.5f}; }

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    vec3 center() const { return (min + max) * 0.5f; }
    vec3 size() const { return empty() ? vec3(0.f) : max - min; }
    vec3 extents() const { return size() * 0.5f; }

    void encapsulate(const vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void encapsulate(const Bounds& b) {
        if (b.empty()) return;
        encapsulate(b.min);
        encapsulate(b.max);
    }
    bool contains(const vec3& p) const { return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max)); }
    bool intersects(const Bounds& b) const {
        return !empty() && !b.empty() && glm::all(glm::lessThanEqual(min, b.max)) && glm::all(glm::lessThanEqual(b.min, max));
    }
    // Squared distance from a point to the box (0 inside).
    float sqrDistance(const vec3& p) const {
        const vec3 d = glm::max(glm::max(min - p, vec3(0.f)), p - max);
        return glm::dot(d, d);
    }
    // The world-axis box around this box carried by a transform.
    Bounds transformed(const mat4& m) const {
        if (empty()) return {};
        // Arvo's method: each output axis takes the extreme of every matrix column's reach.
        Bounds out{vec3(m[3]), vec3(m[3])};
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) {
                const float a = m[col][row] * min[col];
                const float b = m[col][row] * max[col];
                out.min[row] += glm::min(a, b);
                out.max[row] += glm::max(a, b);
            }
        return out;
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace holdout

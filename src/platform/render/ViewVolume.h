#pragma once
// The part of the world a camera sees, as six planes; boxes wholly outside it are not drawn.
#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

#include <array>

namespace holdout {

struct ViewVolume {
    std::array<vec4, 6> planes; // each: a normal pointing inwards (x, y, z) and an offset (w)

    // The volume seen through a combined projection and view matrix.
    static ViewVolume fromViewProjection(const mat4& viewProj) {
        const mat4 t = glm::transpose(viewProj);
        ViewVolume v{{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]}};
        for (vec4& plane : v.planes) plane /= glm::length(vec3(plane));
        return v;
    }

    // Some of the box may lie inside (a box near a corner may pass though it lies outside).
    bool meets(const Bounds& b) const {
        if (b.empty()) return false;
        for (const vec4& p : planes) {
            const vec3 n(p);
            const vec3 farthest{n.x >= 0.f ? b.max.x : b.min.x, n.y >= 0.f ? b.max.y : b.min.y,
                                n.z >= 0.f ? b.max.z : b.min.z};
            if (glm::dot(n, farthest) + p.w < 0.f) return false;
        }
        return true;
    }
};

} // namespace holdout

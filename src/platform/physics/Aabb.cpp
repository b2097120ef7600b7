#include "platform/physics/Aabb.h"

namespace holdout {

Aabb Aabb::transformed(const vec3& localMin, const vec3& localMax, const mat4& m) {
    // Each world axis takes the extreme reach of every matrix column.
    Aabb out{vec3(m[3]), vec3(m[3])};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) {
            const float a = m[col][row] * localMin[col];
            const float b = m[col][row] * localMax[col];
            out.min[row] += glm::min(a, b);
            out.max[row] += glm::max(a, b);
        }
    return out;
}

} // namespace holdout

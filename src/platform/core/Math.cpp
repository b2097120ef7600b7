#include "platform/core/Math.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace holdout {

quat quatFromEuler(const vec3& degrees) {
    const vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, axis::up) * glm::angleAxis(r.x, axis::right) * glm::angleAxis(r.z, axis::forward);
}

namespace {
float wrap360(float deg) {
    float d = std::fmod(deg, 360.f);
    if (d < 0.f) d += 360.f;
    if (d >= 360.f) d -= 360.f;
    return d;
}
} // namespace

vec3 eulerFromQuat(const quat& qIn) {
    // Inverse of Y * X * Z: read the rotation matrix's columns.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]; with R = Ry Rx Rz, row 1 of column 2 is -sin(x).
    const float sx = glm::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

quat quatLookRotation(const vec3& fwdIn, const vec3& upIn) {
    const float len = glm::length(fwdIn);
    if (len < 1e-6f) return identityQuat();
    const vec3 f = fwdIn / len;
    vec3 r = glm::cross(upIn, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? axis::up : axis::right, f);
    r = glm::normalize(r);
    const vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

quat rotationFromUpTo(const vec3& normal) {
    // In double: near straight down the turn's axis is the cross product of two almost opposite
    // vectors, which float would leave with too few good digits.
    const glm::dvec3 n(normal);
    const double len = glm::length(n);
    if (!(len > 0.0) || !std::isfinite(len)) return identityQuat();
    const glm::dvec3 to = n / len;
    const glm::dvec3 from(axis::up);
    const glm::dvec3 turnAxis = glm::cross(from, to);
    const double d = glm::dot(from, to);
    if (glm::length(turnAxis) < 1e-12) return d > 0.0 ? identityQuat() : glm::angleAxis(glm::pi<float>(), axis::right);
    // Half-way quaternion: (1 + cos, sin * axis) normalised is the turn by the angle between them.
    const glm::dquat q = glm::normalize(glm::dquat(1.0 + d, turnAxis.x, turnAxis.y, turnAxis.z));
    return quat(static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z));
}

float wrapAngle(float degrees) {
    float d = std::fmod(degrees + 180.f, 360.f);
    if (d <= 0.f) d += 360.f;
    return d - 180.f;
}

} // namespace holdout

#pragma once
// Math helpers at the engine's API: left-handed axes (+X right, +Y up, +Z forward),
// Euler angles in degrees applied in the order Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace holdout {

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace axis {
inline constexpr vec3 right{1.f, 0.f, 0.f};
inline constexpr vec3 up{0.f, 1.f, 0.f};
inline constexpr vec3 forward{0.f, 0.f, 1.f};
} // namespace axis

quat quatFromEuler(const vec3& degrees);
vec3 eulerFromQuat(const quat& q);          // each angle in [0, 360)
quat quatLookRotation(const vec3& forward, const vec3& up = axis::up);
float wrapAngle(float degrees);             // into (-180, 180]
// The shortest turn that carries the up axis onto normal (any length): how a bullet hole or a hit
// effect lies on a surface. Up gives identity, down half a turn about the right axis, zero identity.
quat rotationFromUpTo(const vec3& normal);
inline constexpr quat identityQuat() { return quat(1.f, 0.f, 0.f, 0.f); }

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    static constexpr Color rgba8(int r8, int g8, int b8, int a8 = 255) {
        return {r8 / 255.f, g8 / 255.f, b8 / 255.f, a8 / 255.f};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace holdout

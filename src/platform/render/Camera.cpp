/*
 * Turns a camera's transform and lens settings into matrices, then uses them to cull drawables and
 * to convert between world points and screen pixels. Culling, projection and picking share the
 * same two matrices, so a change to either one shifts all three together.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/render/Drawable.h"
#include "platform/render/ViewVolume.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace holdout {

mat4 Camera::viewMatrix() const {
    // The camera's own axes without scale: +X right, +Y up, +Z where it looks.
    const mat4 world = glm::translate(mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

mat4 Camera::projectionMatrix(float aspectRatio) const {
    // The projection needs a near plane above zero and divides by far minus near. With near 0.3
    // and far 0.1, far becomes 0.301.
    const float nearZ = std::max(nearClip, 1e-4f);
    const float farZ = std::max(farClip, nearZ + 1e-3f);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.01f, 179.f)), std::max(aspectRatio, 1e-4f), nearZ, farZ);
}

bool Camera::sees(const Drawable& d, float aspectRatio) const {
    // The cheap tests come before the view volume is built. Masking with 31 keeps the shift inside
    // 32 bits, so layer 33 tests bit 1.
    if (!d.isDrawn() || !(cullingMask & (1u << (d.object().layer() & 31)))) return false;
    return ViewVolume::fromViewProjection(projectionMatrix(aspectRatio) * viewMatrix()).meets(d.bounds());
}

float Camera::aspect(vec2 screenSize) const {
    const float w = screenSize.x * viewport.width;
    const float h = screenSize.y * viewport.height;
    return h > 0.f ? w / h : 1.f;
}

vec3 Camera::worldToScreenPoint(const vec3& world, vec2 screenSize) const {
    const vec4 view = viewMatrix() * vec4(world, 1.f);
    const vec4 clip = projectionMatrix(aspect(screenSize)) * view;
    // w is zero for a point level with the camera, which then lands in the viewport's centre
    // instead of dividing by zero.
    const vec2 ndc = clip.w != 0.f ? vec2(clip) / clip.w : vec2(0.f);
    const vec2 origin{viewport.x * screenSize.x, viewport.y * screenSize.y};
    const vec2 size{viewport.width * screenSize.x, viewport.height * screenSize.y};
    return {origin + (ndc * 0.5f + 0.5f) * size, view.z};
}

Ray Camera::screenPointToRay(vec2 screen, vec2 screenSize) const {
    const vec2 origin{viewport.x * screenSize.x, viewport.y * screenSize.y};
    const vec2 size{viewport.width * screenSize.x, viewport.height * screenSize.y};
    const vec2 ndc = size.x > 0.f && size.y > 0.f ? (screen - origin) / size * 2.f - 1.f : vec2(0.f);
    const mat4 inverse = glm::inverse(projectionMatrix(aspect(screenSize)) * viewMatrix());
    // Clip depth runs from -1 to 1 in this projection, so the ray starts on the near plane, not at
    // the camera.
    const vec4 nearPoint = inverse * vec4(ndc, -1.f, 1.f);
    const vec4 farPoint = inverse * vec4(ndc, 1.f, 1.f);
    const vec3 a = vec3(nearPoint) / nearPoint.w;
    const vec3 b = vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

Camera* Camera::main() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : engine->findComponents<Camera>()) {
        if (!c->enabled()) continue;
        // The tag wins wherever it stands in the list, so the loop cannot stop at the first
        // enabled camera.
        if (c->object().hasTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

} // namespace holdout

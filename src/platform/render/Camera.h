#pragma once
// A view into the scene. Several cameras draw in order of `depth` (lowest first) into their
// viewports: the main view, then for example a second camera that draws only the held weapon.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Draw2D.h"

#include <cstdint>

namespace holdout {

class Drawable;

enum class ClearFlags {
    Sky,        // the render settings' sky material, or the background colour when there is none
    SolidColor, // the background colour
    DepthOnly,  // keeps what earlier cameras drew, draws on top of it
    Nothing,
};

struct Ray {
    vec3 origin{0.f};
    vec3 direction{0.f, 0.f, 1.f};
};

class Camera : public ComponentOf<Camera> {
public:
    static constexpr bool kDrawnList = true;
    float fieldOfView = 60.f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    ClearFlags clearFlags = ClearFlags::Sky;
    Color backgroundColor = Color::rgba8(49, 77, 121);
    float depth = 0.f;
    uint32_t cullingMask = ~0u; // layers drawn, one bit per layer
    Rect viewport{0.f, 0.f, 1.f, 1.f}; // fractions of the screen, origin bottom left

    mat4 viewMatrix() const;
    mat4 projectionMatrix(float aspect) const;
    // `screenSize` in pixels; the viewport applies.
    float aspect(vec2 screenSize) const;
    // Screen pixels have the origin at the bottom left; z of the result is the view depth.
    vec3 worldToScreenPoint(const vec3& world, vec2 screenSize) const;
    Ray screenPointToRay(vec2 screen, vec2 screenSize) const;
    // This camera draws `d` in a view of this aspect: `d` is drawn at all, on a layer of the
    // culling mask, and its box meets the view.
    bool sees(const Drawable& d, float aspect) const;

    // The enabled camera tagged "MainCamera", else the first enabled camera; none when there is none.
    static Camera* main();
};

} // namespace holdout

#pragma once
// A light source. One directional light is the sun or moon (the render settings' `sun`, else
// the first enabled one); point and spot lights reach `range` units, and each draw takes the
// nearest few that touch it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace holdout {

enum class LightType { Directional, Point, Spot };

class Light : public ComponentOf<Light> {
public:
    static constexpr bool kDrawnList = true;
    LightType type = LightType::Point;
    Color color;
    float intensity = 1.f;
    float range = 10.f;
    float spotAngle = 30.f; // whole cone, degrees
};

} // namespace holdout

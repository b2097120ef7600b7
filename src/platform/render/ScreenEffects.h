#pragma once
// The screen-effects layer. While an enabled ScreenEffects sits on an active object, the frame
// goes through one post pass (bloom, vignette, colour grade); while none is active there is no
// post pass at all.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace holdout {

class ScreenEffects : public ComponentOf<ScreenEffects> {
public:
    static constexpr bool kDrawnList = true;
    float bloomThreshold = 0.7f; // brightness where glow starts
    float bloomIntensity = 0.8f;
    float vignette = 0.35f;      // darkening at the corners, 0 none
    float exposure = 1.f;
    float contrast = 1.08f;
    float saturation = 1.1f;
    Color colorFilter;           // multiplies the graded colour
};

} // namespace holdout

#pragma once
// What a widget learns about a pointer in its pressed, dragged and released hooks.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace holdout {

struct PointerEvent {
    int pointerId = 0;         // touches from 0 upwards; the mouse is -1
    vec2 position{0.f};        // screen pixels, origin bottom left, y up
    vec2 delta{0.f};           // movement since this pointer's previous event
    vec2 pressPosition{0.f};   // where the press began
    ObjectRef pressTarget;     // the topmost raycast target the press hit
    ObjectRef hoverTarget;     // the topmost raycast target under `position` now (none: nothing)
};

} // namespace holdout

#pragma once
// The five layout values of a WidgetRect as one value, for screens built in code.
#include "platform/core/Math.h"

namespace holdout {

class WidgetRect;

struct RectLayout {
    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    vec2 anchorOffset{0.f, 0.f};
    vec2 sizeOffset{100.f, 100.f};
    vec2 pivot{0.5f, 0.5f};

    // Covers the parent, inset by `margin` canvas units on every side.
    static RectLayout stretch(float margin = 0.f) {
        return {{0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {-2.f * margin, -2.f * margin}, {0.5f, 0.5f}};
    }
    // A fixed size placed at one point of the parent, its pivot on that point: anchor (0, 0)
    // with position (20, 20) puts the rectangle's bottom-left corner 20 units in from the
    // parent's bottom-left corner.
    static RectLayout at(vec2 anchor, vec2 position, vec2 size) { return {anchor, anchor, position, size, anchor}; }

    void applyTo(WidgetRect& rt) const;
};

} // namespace holdout

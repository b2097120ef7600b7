#pragma once
// The layout rectangle of a widget, placed in its parent's rectangle by anchors, a pivot, a size
// and an offset. Canvas units have their origin at the bottom left of the canvas, y up; screen
// points (as Input reports them) are pixels with the same orientation; drawing rectangles
// (Draw2D) are pixels with the origin at the top left, y down.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Draw2D.h"

namespace holdout {

class Canvas;

class WidgetRect : public ComponentOf<WidgetRect> {
public:
    // Corners of the anchor box as fractions of the parent rectangle (0,0 bottom left).
    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    // The point the rectangle turns and is placed about, as a fraction of its own size.
    vec2 pivot{0.5f, 0.5f};
    // Size beyond the anchor box (the whole size when both anchors coincide), canvas units.
    vec2 sizeOffset{100.f, 100.f};
    // The pivot's offset from the anchor point (the anchor box interpolated by the pivot).
    vec2 anchorOffset{0.f, 0.f};
    // Placed over the whole screen whatever its parents, past the safe area too: shades and
    // tints that must reach the screen's edges under a notch or a HUD margin.
    bool coversScreen = false;

    // Anchors 0..1 with no offset or extra size: the rectangle covers its parent.
    void stretchToParent();

    // Where this rectangle lies inside `parent` (both canvas units, origin bottom left).
    Rect placeIn(const Rect& parent) const;
    // The rectangle relative to its own pivot: x, y = -pivot * size.
    Rect rect() const;
    vec2 size() const;
    // In its canvas: canvas units, origin bottom left.
    Rect canvasRect() const;
    // On the screen: pixels, origin bottom left (Input's orientation).
    Rect screenRect() const;
    // On the screen: pixels, origin top left (Draw2D's orientation).
    Rect drawRect() const;
    // The root canvas this rectangle lies on, or none.
    Canvas* canvas() const;
    float scaleFactor() const;

    // A screen point (pixels, origin bottom left) in this rectangle's local coordinates (canvas
    // units, origin at the pivot). False, and `local` untouched, when the point lies outside.
    bool screenPointToLocalPoint(vec2 screenPoint, vec2& local) const;
    // The same conversion for any point, inside or not.
    vec2 screenPointToLocalPointUnbounded(vec2 screenPoint) const;
    bool containsScreenPoint(vec2 screenPoint) const;

    // "anchorOffset.x/.y", "sizeOffset.x/.y", "anchorMin.x/.y", "anchorMax.x/.y", "pivot.x/.y".
    bool setAnimatedProperty(std::string_view property, float value) override;

    // The rectangle an object occupies in its canvas: a root canvas's whole area, a
    // WidgetRect's placement, or its parent's rectangle for an object without one.
    static Rect layoutRectOf(const SceneObject& object);
    // Canvas units to screen pixels with the origin at the bottom left, and to top-left pixels.
    static Rect toScreen(const Rect& canvasRect, float scale);
    static Rect screenToDraw(const Rect& screenRect, float screenHeight);
};

} // namespace holdout

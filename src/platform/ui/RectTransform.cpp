/*
 * Works out a widget's rectangle from its anchors, pivot and offsets, and converts it between
 * canvas, screen and draw coordinates. layoutRectOf climbs to the root canvas and places each
 * rectangle in its parent's on the way back. Nothing is cached here, so a query follows the
 * current field values. Canvas units times the scale factor give screen pixels with y up;
 * screenToDraw flips them for drawing.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/AnimatedProperty.h"
#include "platform/ui/Canvas.h"

namespace holdout {

void RectTransform::stretchToParent() {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    sizeDelta = {0.f, 0.f};
    anchoredPosition = {0.f, 0.f};
}

Rect RectTransform::placeIn(const Rect& parent) const {
    const vec2 origin{parent.x, parent.y};
    const vec2 extent{parent.width, parent.height};
    const vec2 boxMin = origin + anchorMin * extent;
    const vec2 boxMax = origin + anchorMax * extent;
    const vec2 sz = (boxMax - boxMin) + sizeDelta;
    // Example: in a 200 x 100 parent at the origin, with anchors and pivot at 0.5, sizeDelta (50,
    // 20) and anchoredPosition (10, 0), the anchor box is the point (100, 50), the pivot lands on
    // (110, 50) and the corner on (85, 40).
    const vec2 pivotAt = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
    const vec2 corner = pivotAt - pivot * sz;
    return {corner.x, corner.y, sz.x, sz.y};
}

Rect RectTransform::rect() const {
    const vec2 sz = size();
    return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
}

vec2 RectTransform::size() const {
    const Rect r = canvasRect();
    return {r.width, r.height};
}

Rect RectTransform::canvasRect() const { return layoutRectOf(object()); }

Rect RectTransform::screenRect() const { return toScreen(canvasRect(), scaleFactor()); }

Rect RectTransform::drawRect() const {
    const Canvas* c = canvas();
    const float screenHeight = c ? c->screenSize().y : 0.f;
    return screenToDraw(screenRect(), screenHeight);
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The climb goes on after a hit, so the outermost canvas wins and nested ones share its scale.
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) found = c;
    return found;
}

float RectTransform::scaleFactor() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.f;
}

vec2 RectTransform::screenPointToLocalPointUnbounded(vec2 screenPoint) const {
    const float scale = scaleFactor();
    const Rect r = canvasRect();
    const vec2 pivotAt{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
    // Pixels become canvas units first, since the pivot is in canvas units; the result is in the
    // same space as rect().
    return screenPoint / scale - pivotAt;
}

bool RectTransform::screenPointToLocalPoint(vec2 screenPoint, vec2& local) const {
    const vec2 p = screenPointToLocalPointUnbounded(screenPoint);
    if (!rect().contains(p)) return false;
    local = p;
    return true;
}

bool RectTransform::containsScreenPoint(vec2 screenPoint) const {
    vec2 unused;
    return screenPointToLocalPoint(screenPoint, unused);
}

bool RectTransform::setAnimatedProperty(std::string_view property, float value) {
    return animated::setVec2(property, "anchoredPosition", anchoredPosition, value) ||
           animated::setVec2(property, "sizeDelta", sizeDelta, value) ||
           animated::setVec2(property, "anchorMin", anchorMin, value) ||
           animated::setVec2(property, "anchorMax", anchorMax, value) ||
           animated::setVec2(property, "pivot", pivot, value);
}

Rect RectTransform::layoutRectOf(const SceneObject& object) {
    // A nested canvas does not end the climb and is laid out like any other object.
    if (const Canvas* c = object.getComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    const Rect parent = object.parent() ? layoutRectOf(*object.parent()) : Rect{};
    if (const RectTransform* rt = object.getComponent<RectTransform>()) return rt->placeIn(parent);
    return parent;
}

Rect RectTransform::toScreen(const Rect& r, float scale) {
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

Rect RectTransform::screenToDraw(const Rect& r, float screenHeight) {
    // The top edge becomes y: on a screen 100 high, y 10 with height 20 gives 70.
    return {r.x, screenHeight - (r.y + r.height), r.width, r.height};
}

} // namespace holdout

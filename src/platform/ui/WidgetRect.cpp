/*
 * Works out rectangles on demand by climbing the parents; no result is kept, so a changed anchor
 * or offset shows in the next query. Layout is done in canvas units by layoutRectOf and placeIn,
 * toScreen then scales to pixels, and screenToDraw turns the y axis over for drawing. Point
 * queries go the other way, from screen pixels to units around the pivot. UiSystem::walk places
 * widgets by the same rules from the top down, so a change to one must be made in the other.
 */
#include "platform/ui/WidgetRect.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/AnimatedProperty.h"
#include "platform/ui/Canvas.h"

namespace holdout {

// The pivot can stay as it is: with no extra size and no offset it cancels out in placeIn.
void WidgetRect::stretchToParent() {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    sizeOffset = {0.f, 0.f};
    anchorOffset = {0.f, 0.f};
}

// In a parent at 0,0 of 200 by 100, take both anchors at 0.5,0.5, a sizeOffset of 100,40, a pivot
// of 0,0.5 and an offset of 10,0. The anchor box shrinks to the point 100,50, the pivot lands on
// 110,50, and the result is 110,30 with size 100 by 40.
Rect WidgetRect::placeIn(const Rect& parent) const {
    const vec2 origin{parent.x, parent.y};
    const vec2 extent{parent.width, parent.height};
    const vec2 boxMin = origin + anchorMin * extent;
    const vec2 boxMax = origin + anchorMax * extent;
    // With the anchors apart, sizeOffset is added to the stretched size: -20 in a parent 200 wide
    // gives 180, which a centred pivot turns into a margin of 10 on each side.
    const vec2 sz = (boxMax - boxMin) + sizeOffset;
    const vec2 pivotAt = boxMin + (boxMax - boxMin) * pivot + anchorOffset;
    const vec2 corner = pivotAt - pivot * sz;
    return {corner.x, corner.y, sz.x, sz.y};
}

Rect WidgetRect::rect() const {
    const vec2 sz = size();
    return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
}

vec2 WidgetRect::size() const {
    const Rect r = canvasRect();
    return {r.width, r.height};
}

Rect WidgetRect::canvasRect() const { return layoutRectOf(object()); }

Rect WidgetRect::screenRect() const { return toScreen(canvasRect(), scaleFactor()); }

Rect WidgetRect::drawRect() const {
    const Canvas* c = canvas();
    const float screenHeight = c ? c->screenSize().y : 0.f;
    return screenToDraw(screenRect(), screenHeight);
}

Canvas* WidgetRect::canvas() const {
    // The climb goes on to the root and keeps the last canvas found, so a nested canvas gives way
    // to the outermost one.
    Canvas* found = nullptr;
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) found = c;
    return found;
}

float WidgetRect::scaleFactor() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.f;
}

vec2 WidgetRect::screenPointToLocalPointUnbounded(vec2 screenPoint) const {
    const float scale = scaleFactor();
    const Rect r = canvasRect();
    const vec2 pivotAt{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
    // At scale 2 the screen point 300,200 is 150,100 in canvas units; with the pivot at 100,100
    // the local point is 50,0.
    return screenPoint / scale - pivotAt;
}

bool WidgetRect::screenPointToLocalPoint(vec2 screenPoint, vec2& local) const {
    const vec2 p = screenPointToLocalPointUnbounded(screenPoint);
    // rect() is measured from the pivot like p, so the two can be compared directly.
    if (!rect().contains(p)) return false;
    local = p;
    return true;
}

bool WidgetRect::containsScreenPoint(vec2 screenPoint) const {
    vec2 unused;
    return screenPointToLocalPoint(screenPoint, unused);
}

bool WidgetRect::setAnimatedProperty(std::string_view property, float value) {
    return animated::setVec2(property, "anchorOffset", anchorOffset, value) ||
           animated::setVec2(property, "sizeOffset", sizeOffset, value) ||
           animated::setVec2(property, "anchorMin", anchorMin, value) ||
           animated::setVec2(property, "anchorMax", anchorMax, value) ||
           animated::setVec2(property, "pivot", pivot, value);
}

Rect WidgetRect::layoutRectOf(const SceneObject& object) {
    // Only a root canvas ends the climb here; an object with a nested canvas is placed like any
    // other.
    if (const Canvas* c = object.getComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    const WidgetRect* rt = object.getComponent<WidgetRect>();
    // If no root canvas is found above, the flag has no effect and the normal placement below
    // applies.
    if (rt && rt->coversScreen)
        for (const SceneObject* o = object.parent(); o; o = o->parent())
            if (const Canvas* c = o->getComponent<Canvas>(); c && c->isRootCanvas()) return c->screenRect();
    // An object without a parent is placed in an empty rectangle at the origin, which ends the
    // recursion.
    const Rect parent = object.parent() ? layoutRectOf(*object.parent()) : Rect{};
    if (rt) return rt->placeIn(parent);
    return parent;
}

Rect WidgetRect::toScreen(const Rect& r, float scale) {
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

Rect WidgetRect::screenToDraw(const Rect& r, float screenHeight) {
    // The top edge in the source becomes the new y: on a screen 1080 high, a rectangle at y 100
    // with height 50 moves to 930.
    return {r.x, screenHeight - (r.y + r.height), r.width, r.height};
}

} // namespace holdout

/*
 * Keeps a number within a range and shows it through the anchors of the fill and handle. The
 * setters, animation and pointer input all end in set(), which clamps, stores, updates the anchors
 * and then notifies. Pointer input first becomes a fraction of the track.
 */
#include "platform/ui/Slider.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/WidgetRect.h"

#include <algorithm>
#include <cmath>

namespace holdout {

float Slider::normalizedValue() const {
    // Avoids dividing by zero. An inverted range still works: from 10 to 0, value 4 gives -6 / -10
    // = 0.6.
    if (std::abs(max_ - min_) < 1e-6f) return 0.f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }
void Slider::setNormalizedValue(float t) { set(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f), true); }

float Slider::clampValue(float v) const {
    // NaN would pass through the clamp and, being unequal to itself, count as a change on every
    // call.
    if (std::isnan(v)) v = min_;
    // std::clamp needs its low bound first, and min_ may be above max_.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    const float clamped = clampValue(v);
    const bool changed = clamped != value_;
    value_ = clamped;
    // Runs even when the value is unchanged, because a new range moves the fraction: 5 is 0.5 of
    // 0..10 but 0.25 of 0..20. Bindings come last, so they read the new value.
    refreshVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

WidgetRect* Slider::fill() const {
    if (WidgetRect* r = fillRect.get()) return r;
    const SceneObject* o = object().findChild(kFillPath);
    return o ? o->getComponent<WidgetRect>() : nullptr;
}

bool Slider::horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::refreshVisuals() {
    const float t = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (WidgetRect* f = fill()) {
        // A reversed fill grows from the far end: t = 0.25 spans 0.75 to 1, and the handle sits at
        // 0.75.
        f->anchorMin[axis] = reversed() ? 1.f - t : 0.f;
        f->anchorMax[axis] = reversed() ? 1.f : t;
    }
    if (WidgetRect* h = handleRect.get()) {
        const float at = reversed() ? 1.f - t : t;
        h->anchorMin[axis] = at;
        h->anchorMax[axis] = at;
    }
}

void Slider::onActivate() {
    Pressable::onActivate();
    refreshVisuals();
}

void Slider::onPointerPressed(const PointerEvent& e) {
    Pressable::onPointerPressed(e);
    if (isInteractable()) setFromPointer(e);
}

void Slider::onPointerDragged(const PointerEvent& e) {
    if (isPressed() && isInteractable()) setFromPointer(e);
}

void Slider::setFromPointer(const PointerEvent& e) {
    // The track is the area the handle or the fill moves in.
    const WidgetRect* track = nullptr;
    // The handle's parent is preferred, then the fill's; the slider's own rectangle is the
    // fallback.
    for (const WidgetRect* moving : {handleRect.get(), fill()})
        if (moving && moving->object().parent())
            if ((track = moving->object().parent()->getComponent<WidgetRect>())) break;
    if (!track) track = object().getComponent<WidgetRect>();
    if (!track) return;

    const Rect r = track->rect();
    const vec2 local = track->screenPointToLocalPointUnbounded(e.position);
    const int axis = horizontal() ? 0 : 1;
    const float start = axis == 0 ? r.x : r.y;
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0.f) return;
    // Points beyond the track pin to its ends. With start -100 and length 200, local 50 gives
    // 0.75, or 0.25 when reversed.
    const float t = std::clamp((local[axis] - start) / length, 0.f, 1.f);
    setNormalizedValue(reversed() ? 1.f - t : t);
}

bool Slider::setAnimatedProperty(std::string_view property, float v) {
    if (property == "value") setValue(v);
    else if (property == "normalizedValue") setNormalizedValue(v);
    else return Pressable::setAnimatedProperty(property, v);
    return true;
}

void Slider::listEvents(std::vector<WidgetEvent>& out) const { out.push_back({&onValueChanged, ArgKind::Float, "the slider"}); }

} // namespace holdout

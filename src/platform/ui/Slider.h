#pragma once
// A bar between a minimum and a maximum. The value is kept inside the range; the fill (by default
// the child "Fill Area/Fill") stretches to the value's fraction, and an optional handle sits at
// its end. While interactable, pressing and dragging along the bar sets the value.
#include "platform/ui/Pressable.h"
#include "platform/ui/UiEvent.h"

#include <memory>
#include <vector>

namespace holdout {

class WidgetRect;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Pressable {
public:
    static constexpr const char* kFillPath = "Fill Area/Fill";

    Ref<WidgetRect> fillRect;   // none: the child "Fill Area/Fill"
    Ref<WidgetRect> handleRect; // optional
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent onValueChanged;        // bindings without an argument receive the new value (float)

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // 0 at the minimum, 1 at the maximum (0 when they are equal).
    float normalizedValue() const;

    // A change of range keeps the value inside it, and calls the bindings if it moved.
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);
    void setValue(float v);
    void setValueWithoutNotify(float v);
    void setNormalizedValue(float t);

    // The fill it drives, if any.
    WidgetRect* fill() const;

    void onActivate() override;
    void onPointerPressed(const PointerEvent& e) override;
    void onPointerDragged(const PointerEvent& e) override;
    // "value", "normalizedValue", and the colour names for the target graphic.
    bool setAnimatedProperty(std::string_view property, float value) override;
    void listEvents(std::vector<WidgetEvent>& out) const override;
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<Slider>(*this); }

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void refreshVisuals();
    void setFromPointer(const PointerEvent& e);
    bool horizontal() const;
    bool reversed() const;

    float min_ = 0.f;
    float max_ = 1.f;
    float value_ = 0.f;
    bool wholeNumbers_ = false;
};

} // namespace holdout

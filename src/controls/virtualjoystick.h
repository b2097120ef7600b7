#pragma once
// The on-screen stick: a knob dragged over its plate "bganalog", read as a two-axis value no
// longer than 1. Sits on the knob's object; the knob's wider touch area passes its presses on to
// it. Without a plate or a knob (a scene that lacks them) the drag does nothing and the axes come
// from the named input axes alone.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace holdout {

class Image;

struct virtualjoystick : ComponentOf<virtualjoystick> { // virtual joystick
    Ref<Image> joystickimg;  // the knob: the component's own image, taken at set-up
    Ref<Image> background;   // the plate, the object named "bganalog", found at set-up
    vec3 inputvector{0.f};   // x sideways (right +), y forwards (up the screen +), z 0

    // The knob's travel from its anchor at full deflection, canvas units.
    static constexpr float kKnobTravel = 85.f;
    // Beyond this deflection the stick reads as full.
    static constexpr float kFullFrom = 0.8f;

    // Finds the plate and the knob and places the plate in from the bottom-left corner.
    void onSetUp() override;
    // A press does what a drag does, so a tap moves the knob at once.
    void onPointerPressed(const PointerEvent& e) override;
    void onPointerDragged(const PointerEvent& e) override;
    // Back to rest.
    void onPointerReleased(const PointerEvent& e) override;
    // Back to rest without a pointer: the game paused, the stick hidden.
    void release();
    void onDeactivate() override { release(); }

    // The stick's sideways value, or the named axis "Horizontal" while it is exactly 0.
    float Horizontal() const;
    // The stick's forward value, or the named axis "Vertical" while it is exactly 0.
    float Vertical() const;

private:
    void dragTo(vec2 screenPoint);
};

} // namespace holdout

/*
 * Turns pointer positions into a stick value and the knob's place. Presses and drags both go
 * through dragTo, which measures the pointer against the plate, stores the result in inputvector
 * and moves the knob to match. Horizontal and Vertical read that vector, and release zeroes it,
 * which lets the named input axes through again.
 */
#include "controls/virtualjoystick.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/WidgetRect.h"

namespace holdout {
namespace {

WidgetRect* rectOf(const Ref<Image>& image) {
    const Image* i = image.get();
    return i ? i->object().getComponent<WidgetRect>() : nullptr;
}

} // namespace

void virtualjoystick::onSetUp() {
    if (SceneObject* plate = engine().findObject("bganalog"))
        if (Image* image = plate->getComponent<Image>()) background = Ref<Image>(*image);
    if (WidgetRect* plate = rectOf(background)) {
        // Half the plate's height plus a sixteenth of the screen, whole pixels, both ways.
        const int screenHeight = static_cast<int>(engine().service<Input>().screenSize().y);
        const float margin = static_cast<float>(screenHeight / 16);
        // On a screen 1080 high the integer division gives a margin of 67, so a plate 200 high is
        // inset by 167.
        const float inset = plate->rect().height * 0.5f + margin;
        plate->anchorOffset = {inset, inset};
    }
    if (Image* knob = object().getComponent<Image>()) joystickimg = Ref<Image>(*knob);
}

void virtualjoystick::onPointerPressed(const PointerEvent& e) { dragTo(e.position); }
void virtualjoystick::onPointerDragged(const PointerEvent& e) { dragTo(e.position); }

void virtualjoystick::onPointerReleased(const PointerEvent&) { release(); }

void virtualjoystick::release() {
    inputvector = vec3(0.f);
    if (WidgetRect* knob = rectOf(joystickimg)) knob->anchorOffset = vec2(0.f);
}

void virtualjoystick::dragTo(vec2 screenPoint) {
    WidgetRect* plate = rectOf(background);
    WidgetRect* knob = rectOf(joystickimg);
    if (!plate || !knob) return;
    // Measured on the plate, not on the knob, so moving the knob does not shift the next reading;
    // unbounded, so a finger that slides off the plate still steers.
    const vec2 local = plate->screenPointToLocalPointUnbounded(screenPoint);
    const vec2 size = knob->rect().width > 0.f && knob->rect().height > 0.f
                          ? vec2(knob->rect().width, knob->rect().height)
                          : vec2(1.f);
    // Scaled by the knob's size: on a knob 100 wide, 30 units from the plate's origin read as 0.6,
    // and 45 as 0.9, which the next step raises to 1.
    vec3 value(2.f * local.x / size.x, 2.f * local.y / size.y, 0.f);
    // No gentle last stretch: past 0.8 the stick is at full deflection.
    if (glm::length(value) > kFullFrom) value = glm::normalize(value);
    inputvector = value;
    knob->anchorOffset = vec2(value.x, value.y) * kKnobTravel;
}

float virtualjoystick::Horizontal() const {
    return inputvector.x != 0.f ? inputvector.x : engine().service<Input>().axis("Horizontal");
}

float virtualjoystick::Vertical() const {
    return inputvector.y != 0.f ? inputvector.y : engine().service<Input>().axis("Vertical");
}

} // namespace holdout
